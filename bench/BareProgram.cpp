// The bare program that orthoplot-render's start is measured against: it prints a line and ends.
#include <iostream>

int main() { std::cout << "a line\n"; }
