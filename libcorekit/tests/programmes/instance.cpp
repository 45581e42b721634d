// Test program for the single-instance rule: asks for the object (name, number,
// global 0/1, keep 0/1) and exits with 1 when another holder runs, else 0. With
// a fifth argument it keeps running until its standard input closes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "libcorekit/platform/Fenetres.h"

int main(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    bool const dejaLa = ApplicationSingletonDejaEnExecution(std::atoi(argv[4]) != 0, UniChaine(QString::fromUtf8(argv[1])),
                                                            std::atoi(argv[2]), std::atoi(argv[3]) != 0);
    std::fputs(dejaLa ? "1\n" : "0\n", stdout);
    std::fflush(stdout);
    if (argc > 5) {
        char c;
        while (::read(0, &c, 1) > 0) {
        }
    }
    return dejaLa ? 1 : 0;
}
