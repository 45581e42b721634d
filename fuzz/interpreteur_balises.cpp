// Any text through the engine texts' handler tables (analysis tags, variant
// marks), in both output classes, and through the throwing form. The
// rewriting must end; the never-throwing form gives either the rewritten text
// or, flagged, the text without its HTML; the throwing form throws exactly
// when the other one falls back.

#include <string>

#include "LibQuorvel/corrector/BalisesMoteur.h"
#include "fuzz/GraineFuzz.h"

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "un <changement>mot</changement> ici",
        "<etiquetteSecondaire>a <changement>b</changement> c</etiquetteSecondaire>",
        "un <rectif>évènement</rectif> &lt;x&gt; &amp;",
        "<changement x=\"1\">a</changement><gras>b</gras><br/>",
        "<changement>sans fin",
        "<changement>a</rectif> <> < <<a>",
    };
}

namespace {

template <typename Chaine>
void Verifie(UniChaine const &texte, typename InterpreteurChaineSemantiqueT<Chaine>::TableBalises const &table)
{
    using Interpreteur = InterpreteurChaineSemantiqueT<Chaine>;
    bool echec = false;
    Chaine const assure = Interpreteur::DonneChaineFormateeAssert(texte, table, &echec);
    bool leve = false;
    Chaine formate;
    try {
        formate = Interpreteur::DonneChaineFormatee(texte, table);
    } catch (...) {
        leve = true;
    }
    if (leve != echec)
        __builtin_trap();
    if (!echec && !(formate == assure))
        __builtin_trap();
    UniChaine propre = texte;
    propre.NettoieHTML();
    if (echec && !(assure == Chaine(std::u16string_view(propre.Texte()))))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille > 1 << 16)
        return 0;
    UniChaine const texte(std::string(reinterpret_cast<char const *>(donnees), taille), UniChaine::kCodageUTF8);
    using namespace correcteur::async;
    Verifie<nbk::ChaineN>(texte, DonneTableBalisesAnalyse());
    Verifie<nbk::ChaineN>(texte, DonneTableMarquesVariantes());
    Verifie<UniChaine>(texte, DonneTableBalisesAnalyseUni());
    Verifie<UniChaine>(texte, DonneTableMarquesVariantesUni());
    bool echec = false;
    FormateTexteMoteur(texte, DonneTableBalisesAnalyse(), "fuzz", &echec);
    return 0;
}
