#pragma once

// The glossary state of one LaTeX context and the handling of the glossary and
// acronym commands. A definition ("newglossaryentry", "newacronym") disappears and
// is remembered in the context where it stands; a use ("gls", "Gls", "glspl",
// "Glspl", "acrshort", "acrlong", "acrfull") is replaced by the text it stands
// for, or by the masked "[TeX]" when the context has no such label. Definitions
// belong to their segment: a use inside a braced argument or a formula sees only
// the definitions made there. Arguments are read within the context's segment.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/ExportTextfilters.h"

struct CommandeLaTeX;
struct ContexteLaTeX;

class LIBTEXTFILTERS_EXPORT GlossaireLaTeX {
public:
    struct Hache {
        std::size_t operator()(nbk::ChaineN const &texte) const { return texte.hash(); }
    };
    // The two forms of an acronym.
    struct Acronyme {
        nbk::ChaineN court;
        nbk::ChaineN long_;
    };

    // A state reading source, whose arguments end at limite at the latest.
    GlossaireLaTeX(std::u16string_view source, uint64_t limite);

    // Handles the glossary command of row commande that starts at p, whose name
    // and following spaces end at e2: replaces it and the arguments it reads, and
    // sets position after them. Creates the context's state at its first use.
    static void TraiteCommandeGlossaire(ContexteLaTeX &contexte, CommandeLaTeX const &commande, uint64_t p, uint64_t e2,
                                        uint64_t &position);
    // Reads the command's arguments and sets resultat. A name of no glossary
    // command throws std::invalid_argument.
    static void InterpreteCommandeGlossaire(GlossaireLaTeX &glossaire, nbk::ChaineN const &nom);
    // The next braced argument from lecture (it need not follow directly); with
    // niveauSupplementaire, up to the second closing brace, so that one inner
    // group may stand in it.
    static nbk::ChaineN LisArgument(GlossaireLaTeX &glossaire, bool niveauSupplementaire);
    // The value of "name=" in a key list, up to the next comma; empty without one.
    static nbk::ChaineN LisNom(nbk::ChaineN const &cles);
    static void TraiteAcronyme(GlossaireLaTeX &glossaire, nbk::ChaineN const &nom);
    static void TraiteEntreeGlossaire(GlossaireLaTeX &glossaire, nbk::ChaineN const &nom);

    std::unordered_map<nbk::ChaineN, nbk::ChaineN, Hache> entrees;
    std::unordered_map<nbk::ChaineN, Acronyme, Hache> acronymes;
    std::u16string_view source;
    nbk::ChaineN resultat;
    uint64_t lecture = 0;
    uint64_t limite = 0;
};
