// Test filter: copies its standard input to its standard output as it reads it,
// ASCII letters upper-cased. Called "plus" (its file or a link to it), it adds
// one byte at the end; called "moins", it drops the last byte. (Filters get no
// arguments, so the name carries the mode.)
#include <unistd.h>

#include <cstring>

int main(int argc, char **argv)
{
    char const *nom = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    nom = nom != nullptr ? nom + 1 : (argc > 0 ? argv[0] : "");
    bool const plus = std::strcmp(nom, "plus") == 0;
    bool const moins = std::strcmp(nom, "moins") == 0;
    char tampon[4096];
    bool retenu = false;
    char dernier = 0;
    for (;;) {
        ssize_t const n = ::read(0, tampon, sizeof tampon);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (tampon[i] >= 'a' && tampon[i] <= 'z')
                tampon[i] = static_cast<char>(tampon[i] - 'a' + 'A');
        // With "moins" the last byte read so far is held back.
        if (moins && retenu && ::write(1, &dernier, 1) != 1)
            return 2;
        ssize_t const aEcrire = moins ? n - 1 : n;
        if (moins) {
            dernier = tampon[n - 1];
            retenu = true;
        }
        for (ssize_t fait = 0; fait < aEcrire;) {
            ssize_t const e = ::write(1, tampon + fait, static_cast<size_t>(aEcrire - fait));
            if (e <= 0)
                return 2;
            fait += e;
        }
    }
    if (plus && ::write(1, "+", 1) != 1)
        return 2;
    return 0;
}
