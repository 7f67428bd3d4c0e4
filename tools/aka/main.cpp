/*
 * Passes the words after the program name to aka::Run.
 */
#include <iostream>

#include "tools/aka/Aka.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return aka::Run(args, std::cout, std::cerr);
}
