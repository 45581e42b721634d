// Navigation states of the dictionaries' history, as the history file and the
// preferences give them back: any bytes through the reader with every factory
// registered. A text that gives a state is written again; that text must read
// back to a state that writes exactly the same text.

#include <string>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/personal/ContextePersoImpl.h"

namespace {

// Seeds are the DonneXml texts of hand-filled states of several classes, and the fuzzed bytes take
// the opposite way through CreeEtatDepuisXml. The first state's text is not compared with the
// input, since a reader may accept a layout the writer would not choose; it is the reference for
// the second state's text. Both reads share one context, built on first use and kept for all later
// inputs.
ContextePerso &Contexte()
{
    static ContextePersoImpl contexte;
    return contexte;
}

// A state is given back through its own Libere method, not through delete, so each unique_ptr that
// owns one needs this deleter.
struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    EtatDefinitionsLocutions definitions;
    definitions.TypeDictionnaire = QorvDefs::kDicoDefinitions;
    definitions.ChaineCourante = u"maisons";
    definitions.ChaineMot = u"maison";
    definitions.Ouvrage = u"Définitions";
    definitions.Defilement = 240;
    // Angle brackets and an ampersand inside a value must come back as text, not as markup.
    definitions.Chaines = {u"sens1", u"maison", u"<b>maison</b> & co"};
    definitions.DOMSelection = u"0,3;0,9";
    graines.push_back(to_string(definitions.DonneXml()));
    EtatFamille famille;
    famille.TypeDictionnaire = QorvDefs::kDicoFamille;
    famille.ChaineCourante = u"house";
    famille.TriColonne = 1;
    famille.TriOrdre = 2;
    famille.OptionRecherche.TousLesResultats = true;
    famille.OptionRecherche.Langue = static_cast<eLangue>(2);
    graines.push_back(to_string(famille.DonneXml()));
    EtatRecherche recherche;
    auto critere = std::make_shared<CritereGroupeRechercheAvancee>();
    critere->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"*tion"), rechercheavancee::kCorrespond,
                                                        static_cast<eLangue>(1));
    recherche.MetsCritere(critere);
    recherche.OptionsAffichage[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"2");
    recherche.OptionsRequete[UniChaine(u"BitsLanguesActives")] = 2;
    // 1 << 40 is 1099511627776, which does not fit in 32 bits. The conversion to uint64_t has to
    // come before the shift, as shifting a 32-bit int that far is undefined.
    recherche.OptionsRequete[UniChaine(u"MaxMotsATrouver")] = uint64_t(1) << 40;
    graines.push_back(to_string(recherche.DonneXml()));
    EtatMotInconnu inconnu;
    inconnu.ChaineCourante = u"xqzwv";
    // One element looks like a tag and the last is empty, so the list must keep both its text and
    // its length.
    inconnu.Chaines = {u"xqzwv", u"<page/>", u""};
    inconnu.OptionRecherche.TousLesResultats = true;
    graines.push_back(to_string(inconnu.DonneXml()));
    EtatSynonymes synonymes;
    synonymes.TypeDictionnaire = QorvDefs::kDicoSynonymes;
    synonymes.ChaineCourante = u"maison";
    synonymes.Chaines = {u"demeure", u"logis", u"f|12"};
    synonymes.NoMotSelection = 4242;
    // A negative position, where the other numbers of this state are positive.
    synonymes.PositionCurseurSelection = -3;
    graines.push_back(to_string(synonymes.DonneXml()));
    EtatConjugaison conjugaison;
    conjugaison.TypeDictionnaire = QorvDefs::kDicoConjugaison;
    conjugaison.ChaineCourante = u"aller";
    conjugaison.Options[UniChaine(u"kOptionConjugaisonEstCondensay")] = 1;
    // The key is a|b\c, with a bar and a backslash inside it, and the value is the largest 32-bit
    // unsigned integer.
    conjugaison.Options[UniChaine(u"a|b\\c")] = 4294967295u;
    conjugaison.Selection = -2;
    conjugaison.PositionFleches = u"1,0";
    graines.push_back(to_string(conjugaison.DonneXml()));
    // A second state of this class, filling fields the first one left at their defaults.
    EtatFamille membre;
    membre.TypeDictionnaire = QorvDefs::kDicoFamille;
    membre.IndexSousArraySelection = 3;
    membre.ChaineRecherche = u"mais";
    graines.push_back(to_string(membre.DonneXml()));
    // The base class itself, with only its current string set.
    EtatAbstrait rien;
    rien.ChaineCourante = u"l'eau";
    graines.push_back(to_string(rien.DonneXml()));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Built with an explicit length, so zero bytes in the input do not cut the text short.
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    std::unique_ptr<EtatAbstrait, Libere> const etat(
        CreeEtatDepuisXml(Contexte(), UniChaine(octets, UniChaine::kCodageUTF8)));
    if (!etat)
        return 0;
    UniChaine const xml = etat->DonneXml();
    std::unique_ptr<EtatAbstrait, Libere> const relu(CreeEtatDepuisXml(Contexte(), xml));
    // The null test comes first because the comparison dereferences relu.
    if (!relu || relu->DonneXml() != xml)
        __builtin_trap();
    return 0;
}
