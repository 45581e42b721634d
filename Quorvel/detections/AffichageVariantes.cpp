// Harmonising a spelling variant: the occurrence's words spelt as the chosen
// variant, and written over them.

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/results/Incoherences.h"

namespace {

using correcteur::incremental::VarianteIncoherence;

bool FinitPar(UniChaine const &texte, char16_t c) { return !texte.EstVide() && texte.Texte().back() == c; }

bool FinitParLettre(UniChaine const &texte) { return !texte.EstVide() && UniCaractere::EstLettre(texte.Texte().back()); }

// The sets' variants are the engine's own variants of its analyses: a
// variant of another origin has no spelling the engine can give.
VarianteIncoherence const *VarianteMoteur(Variante const *variante)
{
    return dynamic_cast<VarianteIncoherence const *>(variante);
}

} // namespace

// Keeps the full stop at the end of a sentence from being doubled or lost when the spelling
// replaces the words. dernierJeton is an inclusive index, so nbJetonsPhrase - dernierJeton - 1
// tokens follow the occurrence; with two or more, the spelling comes back as it was given.
UniChaine Affichage::AjustePointFinalVariante(UniChaine graphie, UniChaine const &texte, int nbJetonsPhrase,
                                              int dernierJeton, UniChaine const &texteJetonSuivant,
                                              bool phraseCommenceParMajuscule)
{
    if (graphie.EstVide() || texte.EstVide())
        return graphie;
    // One token follows. With 6 tokens and dernierJeton 4, writing "etc." over "etc" before a "."
    // token would give two stops, so the spelling loses its own.
    if (nbJetonsPhrase == dernierJeton + 2) {
        if (FinitPar(graphie, u'.') && FinitParLettre(texte) && texteJetonSuivant == UniChaine(u"."))
            graphie.EnleveFin(1);
    } else if (nbJetonsPhrase == dernierJeton + 1) {
        // The occurrence ends the sentence and its last token carries the stop: "av." replaced by
        // "avenue" becomes "avenue.", but only if the sentence starts with a capital.
        if (FinitPar(texte, u'.') && FinitParLettre(graphie) && phraseCommenceParMajuscule)
            graphie = UniChaine(graphie.Texte() + u".");
    }
    return graphie;
}

// An empty result means there is nothing to write: an argument is unusable, the engine gives no
// spelling, or the spelling equals the present text.
UniChaine Affichage::DonneGraphieVariante(OccVariante const *occurrence, Variante const *variante) const
{
    if (occurrence == nullptr || resAnalyse == nullptr)
        return {};
    VarianteIncoherence const *ecrite = VarianteMoteur(occurrence->DonneVariante());
    VarianteIncoherence const *choisie = VarianteMoteur(variante);
    if (ecrite == nullptr || choisie == nullptr)
        return {};
    int const a = occurrence->DonnePremierJeton();
    int const b = occurrence->DonneDernierJeton();
    // Both bounds are inclusive token numbers, so b must stay below nbJetons.
    if (a < 0 || b < a || b >= nbJetons)
        return {};
    int analyse = 0;
    bool sansCorrection = true;
    // The corrected analysis wins over the current one, and -1 means there is none. A token
    // without a record uses analysis 0, uncorrected.
    if (AffichageJeton const *record = DonneAffichageJeton(a)) {
        sansCorrection = record->DonneNoAnalyseCorrigee() == -1;
        analyse = sansCorrection ? record->DonneNoAnalyseCourante() : record->DonneNoAnalyseCorrigee();
    }
    UniChaine const texte = DonneTexteJetons(a, b);
    nbk::ChaineN graphie;
    if (!resAnalyse->DonneGraphiePourVariante(a, analyse, static_cast<uint64_t>(occurrence->DonneNoMot()), ecrite,
                                              choisie, nbk::ChaineN(std::u16string_view(texte.Texte())),
                                              sansCorrection, graphie))
        return {};
    UniChaine resultat(graphie);
    if (resultat == texte)
        return {};
    UniChaine const affiche = DonneTexteAffiche();
    bool const majuscule = !affiche.EstVide() && UniCaractere::EstMajuscule(affiche.Texte().front());
    // After the last token the next text is empty, which can't match the "." looked for.
    UniChaine const suivant = b + 1 < nbJetons ? DonneTexteJetons(b + 1, b + 1) : UniChaine();
    return AjustePointFinalVariante(resultat, texte, nbJetons, b, suivant, majuscule);
}

// Returns false when the text can't be written at all, true when there is simply nothing to
// change.
bool Affichage::RemplaceOccurrenceVariante(OccVariante const *occurrence, int *code, std::vector<DAlerteInfo> *alertes)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (occurrence == nullptr || ctrl == nullptr || !ctrl->documentModifiable || ctrl->texteur == nullptr)
        return false;
    UniChaine const graphie = DonneGraphieVariante(occurrence, occurrence->DonneVarianteCible());
    if (graphie.EstVide())
        return true;
    return RemplaceJetons(occurrence->DonnePremierJeton(), occurrence->DonneDernierJeton(), graphie, code, alertes);
}

bool Affichage::UniformiseGraphie(ElementLDD const *element, int *code, std::vector<DAlerteInfo> *alertes)
{
    if (element == nullptr)
        return false;
    // An element that is not a variant occurrence counts as done, so only a null element or a
    // failed replacement gives false.
    auto const *occurrence = dynamic_cast<OccVariante const *>(element);
    if (occurrence == nullptr)
        return true;
    return RemplaceOccurrenceVariante(occurrence, code, alertes);
}
