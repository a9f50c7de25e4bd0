// platform subsystem.
