/*
 * Runs planprint::run on the arguments after the program name and exits with its result.
 */
#include <iostream>

#include "planprint/planprint_program.h"

int main(int argc, char** argv) {
  return planprint::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
