// The favourite words that versions 8 and 9 kept in their settings: any text
// (UTF-8 of the fuzzer's bytes) through the reader of the "|" form, 0 to any
// number of fields with escaped separators, over the lexical interface of the
// fixture context with an empty dictionary search (no module: every word
// looked up is gone, which is one of the reader's answers). Nothing may throw
// or read out of bounds; an item read gives its texts and a copy equal to
// itself.

#include <memory>
#include <string>

#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/favourites-model/AnciensFavoris.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

std::string Champs(std::initializer_list<UniChaine> champs)
{
    UniChaine texte;
    bool premier = true;
    for (UniChaine const &c : champs) {
        if (!premier)
            texte += UniChaine(u"|");
        premier = false;
        texte += c;
    }
    return to_string(texte);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    UniChaine const requete = RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais).SerialiseDansChaine();
    std::shared_ptr<CritereRechercheAvancee> const critere =
        RequeteBibliotheque(UniChaine(u"mais*"), eLangue::Francais).DonneCritere();
    UniChaine const texteCritere = critere ? critere->SerialiseDansChaine() : UniChaine();
    fuzz::Graines graines;
    graines.push_back(Champs({requete, UniChaine(u"Maison")}));
    graines.push_back(Champs({requete, UniChaine(u"House"), UniChaine(u"2")}));
    graines.push_back(Champs({UniChaine(u"maison"), UniChaine(u"n. f."), UniChaine(u"12"), UniChaine(u"0"),
                              UniChaine(u"Ma maison"), UniChaine()}));
    graines.push_back(Champs({UniChaine(), UniChaine(), UniChaine(), UniChaine(), UniChaine(u"Crit"), texteCritere,
                              UniChaine(), UniChaine(u"2")}));
    graines.push_back("a\\|b|Libell\xC3\xA9");
    graines.push_back("a|b\\");
    graines.push_back("a\\\\|b\\\\\\|c|d");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    static std::unique_ptr<InterfaceRovavo> const lexique = InterfaceRovavo::CreeInstanceUnique(fuzz::ContexteLexique());
    if (!lexique)
        return 0;
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    UniChaine const texte(octets, UniChaine::kCodageUTF8);
    std::shared_ptr<MotFavoriPreQ10> const mot = CreeMotFavoriPreQ10(fuzz::ContexteLexique(), texte, *lexique);
    if (!mot)
        return 0;
    for (int genre = -1; genre <= 3; ++genre)
        (void)mot->DonneTexte(genre);
    std::shared_ptr<IFavori> const copie = mot->Clone();
    if (!copie || copie->DonneTexte(2) != mot->DonneTexte(2))
        __builtin_trap();
    (void)mot->EstEgal(copie);
    return 0;
}
