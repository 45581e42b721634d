// The column of precisions of the definitions article: the state elements of
// the pronunciations, the block of precisions with the inflections and the
// notes, and the block of complements with the quick searches. Its document is
// with the article's other documents.

#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// The notes of the precisions: the second and the sixth lists.
constexpr int kNotesPrecisions[] = {1, 5};

} // namespace

void Impl::GenereXMLEtatTranscriptionsPhonetiques()
{
    ContextePerso const *contexte = DonneContextePerso();
    bool const afficher = contexte && contexte->DonnePrefs().DonneAffichePhonetiqueDefs();
    PreteXML() += UniChaine().Format(u"<etat_transcriptions_phonetiques doit_afficher=\"%d\"/>", afficher ? 1 : 0);
}

void Impl::GenereXMLEtatChoixPrononciation()
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine region;
    if (utilitairePhonetique && contexte)
        region = EchappeTexteExterne(UniChaine(utilitairePhonetique->DonneRegionUtilisateur(*contexte).PreteIdentificateur()));
    PreteXML() += UniChaine().Format(u"<etat_choix_prononciation region=\"%s\"/>", &region);
}

void Impl::GenereXMLNotesPrecisions()
{
    for (int liste : kNotesPrecisions)
        for (Note const &note : listesNotes[liste])
            GenereXMLUneRemarque(note, false);
}

void Impl::GenereXMLPrecisions()
{
    morphologie.VideListeTemporaire();
    if (!precisionsMalgreZoneNote && DonneNbNotesZoneNote() > 0)
        return;
    if (DonneNbDef(false) + DonneNbDefLocEtProv() <= 0)
        return;
    UniChaine const titreLong = LocaliseLing("Précisions", "Titre de section dans l'ouvrage Definition. Forme longue");
    UniChaine const titreCourt = LocaliseLing("Précisions", "Titre de section dans l'ouvrage Definition. Forme courte");
    GenereXMLDebutSousBlocRemarque(UniChaine(u"precisions"), titreLong, titreLong, titreCourt, titreCourt, 1,
                                   UniChaine(), false);
    if (typeColonne != tcpDevinerMot)
        GenereXMLFlexions();
    GenereXMLNotesPrecisions();
    GenereXMLFinSousBlocRemarque();
}

void Impl::GenereXMLRecherchesRapides()
{
    for (EntreeRechercheRapide const &entree : recherchesRapides) {
        // The query is percent-encoded: nothing of it can leave the attribute.
        UniChaine const lien = entree.lien.DonneChaineEchappayPourcent(UniChaine(), UniChaine());
        UniChaine const nom = EchappeTexteExterne(entree.nom);
        UniChaine const nomAbregay = EchappeTexteExterne(entree.nomAbregay);
        PreteXML() += UniChaine().Format(xmldef::kDebutRechercheRapide, &lien, &nom, &nomAbregay);
        PreteXML() += xmldef::kDebutChaineRecherche;
        // A personal dictionary's word is the user's text: it adds no markup.
        PreteXML() += estDicoPerso ? EchappeTexteExterne(entree.mot) : EchappeChaineBrute(entree.mot, false, false, false);
        PreteXML() += xmldef::kFinChaineRecherche;
        PreteXML() += xmldef::kFinRechercheRapide;
    }
}

void Impl::GenereXMLComplements()
{
    // The other complements (the encyclopedia form, the outside searches, the
    // places to explore) are the page header's; an article without a quick
    // search has no block.
    if (recherchesRapides.empty())
        return;
    int64_t const nb = static_cast<int64_t>(recherchesRapides.size());
    char const *const commentaire = "Titre de section dans l'ouvrage Definition. Forme longue au singulier";
    char const *const commentairePluriel = "Titre de section dans l'ouvrage Definition. Forme longue au pluriel";
    if (DonneNbNotesZoneNote() > 0) {
        UniChaine const singulier = LocaliseLing("Autre ressource", commentaire);
        UniChaine const pluriel = LocaliseLing("Autres ressources", commentairePluriel);
        GenereXMLDebutSousBlocRemarque(UniChaine(u"autre_ressource"), singulier, pluriel, singulier, pluriel, nb,
                                       UniChaine(), false);
    } else {
        UniChaine const singulier = LocaliseLing("Complément", commentaire);
        UniChaine const pluriel = LocaliseLing("Compléments", commentairePluriel);
        GenereXMLDebutSousBlocRemarque(UniChaine(u"complement"), singulier, pluriel, singulier, pluriel, nb,
                                       UniChaine(), false);
    }
    GenereXMLRecherchesRapides();
    GenereXMLFinSousBlocRemarque();
}

void Impl::GenereXMLContenuColonnePrecisions(eTypeColonnePrecisions type)
{
    typeColonne = type;
    GenereXMLDebutBlocPrecision();
    if (type >= tcpArticle && type <= tcpLocutionAugmenteeDecouvertes)
        GenereXMLPrecisions();
    if (type == tcpArticle || type == tcpColonneAugmentee || type == tcpLocutionAugmentee)
        GenereXMLComplements();
    GenereXMLFinBlocPrecision();
}
