#include "builder/builder_program.h"

int main(int argc, char** argv) {
  return platform::run_program(argc, argv, builder::run);
}
