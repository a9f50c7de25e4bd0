// The Chebyshev series table, astro/chebyshev_2000_2099.dat, built into the engine as it
// is: the assembler copies the file's bytes between two symbols, and series_table()
// checks and decodes them at their first use. The build names the file in
// MORAVEL_SERIES_TABLE and stops with a message when it is missing.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global moravel_series_table_begin\n"
    "moravel_series_table_begin:\n"
    ".incbin \"" MORAVEL_SERIES_TABLE
    "\"\n"
    ".global moravel_series_table_end\n"
    "moravel_series_table_end:\n"
    ".previous\n");
