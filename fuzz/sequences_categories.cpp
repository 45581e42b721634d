// The category-sequence counts of the grammar's reading choice: opened on any
// bytes, then asked for counts and choices over every tag.

#include <memory>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/lexique/SequencesCategories.h"

// One seed is counted from two sentences, the other is built with no sentence added, so a file
// without sentences is tried too.
fuzz::Graines fuzz::FaisGraines()
{
    using lexique::Bit;
    using E = lexique::Etiquette;
    lexique::EcrivainSequencesCategories ecrivain("fr");
    // Each element is the mask of tags a word may take: the second word here may be Nom or
    // VerbeFini, the others have one tag.
    ecrivain.AjoutePhrase({Bit(E::Determinant), Bit(E::Nom) | Bit(E::VerbeFini), Bit(E::VerbeFini)});
    ecrivain.AjoutePhrase({Bit(E::Pronom), Bit(E::VerbeFini), Bit(E::Ponctuation), Bit(E::Adverbe)});
    Graines graines{ecrivain.Construis()};
    graines.push_back(lexique::EcrivainSequencesCategories("fr", 1).Construis());
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::unique_ptr<lexique::SequencesCategories> s;
    // The try covers the constructor alone: a refused file ends the run quietly, while an
    // exception from a later look-up escapes and counts as a failure.
    try {
        s = std::make_unique<lexique::SequencesCategories>(
            std::string_view(reinterpret_cast<char const *>(donnees), taille));
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    uint64_t somme = 0;
    for (uint32_t b = 0; b <= lexique::kNbEtiquettes; ++b) {
        auto const e = lexique::Etiquette(b);
        somme += s->Unigramme(e) + s->BigrammeGauche(e, e) + s->BigrammeDroite(e, lexique::Etiquette::Limite) +
                 s->Trigramme(lexique::Etiquette::Limite, e, e);
        lexique::Etiquette choisie{};
        (void)s->Choisis(lexique::MasqueEtiquettes(1) << (b % 32), ~lexique::MasqueEtiquettes(0) >> b, 0, choisie);
        (void)s->Choisis(0, 0x3F8, lexique::MasqueEtiquettes(1) << (b % 32), choisie, 0.5, 0);
    }
    if (somme > 0 && s->Total() == 0)
        __builtin_trap();
    return 0;
}
