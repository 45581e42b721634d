// The column of precisions of the definitions article: the state elements of
// the pronunciations, and the block of precisions with the inflections and the
// notes. Its document is with the article's other documents.

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/personal/ContextePerso.h"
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

void Impl::GenereXMLContenuColonnePrecisions(eTypeColonnePrecisions type)
{
    typeColonne = type;
    GenereXMLDebutBlocPrecision();
    if (type >= tcpArticle && type <= tcpLocutionAugmenteeDecouvertes)
        GenereXMLPrecisions();
    GenereXMLFinBlocPrecision();
}
