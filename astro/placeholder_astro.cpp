// astro subsystem.
