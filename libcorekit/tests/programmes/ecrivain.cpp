// Test writer: writes its arguments after the first, one a line, into the file
// named by its first argument (then, when QUORVEL_AIDE_FD is set, one line
// "fd <n>" for each descriptor it holds above the standard three); prints
// "sortie é" on its standard output and "erreur è" on its standard error; exits
// with the code of QUORVEL_AIDE_CODE.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc > 1) {
        std::FILE *f = std::fopen(argv[1], "w");
        if (f == nullptr)
            return 3;
        for (int i = 2; i < argc; ++i)
            std::fprintf(f, "%s\n", argv[i]);
        if (std::getenv("QUORVEL_AIDE_FD") != nullptr) {
            DIR *d = ::opendir("/proc/self/fd");
            int const propre = d != nullptr ? ::dirfd(d) : -1;
            int const sien = ::fileno(f);
            while (dirent *e = d != nullptr ? ::readdir(d) : nullptr) {
                int const fd = std::atoi(e->d_name);
                if (e->d_name[0] != '.' && fd > 2 && fd != propre && fd != sien)
                    std::fprintf(f, "fd %d\n", fd);
            }
            if (d != nullptr)
                ::closedir(d);
        }
        std::fclose(f);
    }
    std::fputs("sortie \xC3\xA9", stdout);
    std::fputs("erreur \xC3\xA8", stderr);
    char const *code = std::getenv("QUORVEL_AIDE_CODE");
    return code != nullptr ? std::atoi(code) : 0;
}
