// builder subsystem.
