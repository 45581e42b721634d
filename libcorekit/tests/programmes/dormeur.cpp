// Test sleeper: prints its second argument (when given), then sleeps the number
// of milliseconds of its first argument (60 s by default).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    long const ms = argc > 1 ? std::atol(argv[1]) : 60000;
    if (argc > 2) {
        std::fputs(argv[2], stdout);
        std::fflush(stdout);
    }
    ::usleep(static_cast<useconds_t>(ms) * 1000);
    return 0;
}
