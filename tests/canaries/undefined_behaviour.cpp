// Overflows a signed int, which UBSan must report and stop at: the program must not carry on.
#include <climits>
#include <cstdio>

int main(int argc, char*[]) {
    volatile int largest = INT_MAX;
    const int sum = largest + argc;  // argc is at least 1
    std::printf("canary: carried on past the overflow (%d)\n", sum);
    return 0;
}
