// shared subsystem.
