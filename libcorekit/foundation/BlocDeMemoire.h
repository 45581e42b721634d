#pragma once

#include <cstdint>

#include "libcorekit/foundation/ListeT.h"

namespace nbk {

// A pool of default-constructible objects handed out one at a time from blocks
// of a fixed number of slots. Objects given back are kept on a list and reused
// (last given back, first reused); the blocks themselves are freed only with the
// pool. Every object handed out is reset to a default-constructed value, so that
// trees built from the pool start from clean nodes.
//
// The pool owns every object it hands out: callers never delete them.
template <typename T>
class BlocDeMemoire {
public:
    static constexpr int kTailleBlocDefaut = 1024;

    // A block size below 1 is taken as 1: a pool must be able to give out nodes.
    explicit BlocDeMemoire(int tailleBloc = kTailleBlocDefaut) : maTailleBloc(tailleBloc < 1 ? 1 : tailleBloc) {}
    BlocDeMemoire(BlocDeMemoire const &) = delete;
    BlocDeMemoire &operator=(BlocDeMemoire const &) = delete;
    ~BlocDeMemoire()
    {
        for (uint64_t i = 0; i < mesBlocs.Taille(); ++i)
            delete[] mesBlocs[i];
    }

    T *Donne()
    {
        T *objet;
        if (!mesNoeudsLibres.EstVide()) {
            objet = mesNoeudsLibres.Dernier();
            mesNoeudsLibres.EnleveDernier();
        } else {
            uint64_t const bloc = monNbNoeudsDonnes / static_cast<uint64_t>(maTailleBloc);
            uint64_t const place = monNbNoeudsDonnes % static_cast<uint64_t>(maTailleBloc);
            if (bloc == mesBlocs.Taille())
                mesBlocs.Ajoute(new T[maTailleBloc]);
            objet = &mesBlocs[bloc][place];
            ++monNbNoeudsDonnes;
        }
        *objet = T();
        return objet;
    }

    void Rends(T *objet)
    {
        if (objet != nullptr)
            mesNoeudsLibres.Ajoute(objet);
    }

    int TailleBloc() const { return maTailleBloc; }
    // Slots taken from the blocks so far (reused objects not counted again).
    uint64_t NbNoeudsDonnes() const { return monNbNoeudsDonnes; }
    uint64_t NbBlocs() const { return mesBlocs.Taille(); }
    uint64_t NbNoeudsLibres() const { return mesNoeudsLibres.Taille(); }

private:
    int maTailleBloc;
    ListeT<T *> mesNoeudsLibres{16};
    uint64_t monNbNoeudsDonnes = 0;
    ListeT<T *> mesBlocs{16};
};

} // namespace nbk
