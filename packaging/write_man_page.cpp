// Writes the manual page of ink-titans from the program's own list of options, so that the page
// and --help never disagree.
#include <fstream>
#include <iostream>

#include "app/options.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ink_write_man_page FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << app::ManPage();
  return out.good() ? 0 : 1;
}
