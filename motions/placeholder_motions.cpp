// motions subsystem.
