// natal subsystem.
