// The column of precisions of the definitions article: its document and
// display options, the state elements of the pronunciations, and the block of
// precisions with the inflections and the notes.

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/entry/Phonetique.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/types/OptionsXSL.h"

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

UniChaine Impl::DonneXMLColonnePrecisions()
{
    PreteXML().Vide();
    GenereXMLDebutContenant(tcColonnePrecisions);
    GenereXMLContexte();
    GenereXMLEtatTranscriptionsPhonetiques();
    GenereXMLEtatChoixPrononciation();
    GenereXMLTitre(UniChaine(u"col_precision"), UniChaine(), UniChaine(), 2);
    GenereXMLEtatAfficheDecoupageSyll();
    if (EstVisible(infoCensureDefs))
        GenereXMLContenuColonnePrecisions(tcpArticle);
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine Impl::DonneXMLPartiel(eTypeContenu type)
{
    if (type == tcColonnePrecisions)
        return DonneXMLColonnePrecisions();
    return XMLGenerateurOuvrageImpl::DonneXMLPartiel(type);
}

UniChaine const &Impl::DonneHTMLPrecisions()
{
    using O = OptionsXSL;
    using A = OptionsXSLAjustements;
    using J = OptionsXSLJavaScript;
    ContextePerso const *contexte = DonneContextePerso();
    O::eStylePolice const police =
        contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2 ? O::kPoliceAvenir
                                                                                             : O::kPoliceReguliere;
    O::eModeAffichage const mode = DonneXMLModeSombre().EstVide() ? O::kModeClair : O::kModeSombre;
    UniChaine const plateforme = DonnePlateforme();
    unsigned const selection = J::kJavaScriptSelectionQt | J::kJavaScriptFindAndReplaceDOMText;
    O::eOptionPresentation presentation = O::kPresentationDefautPrincipal;
    unsigned ajustements = 0, script = 0, supplementaires = 0, degrades = 0;
    O::ListeClassesCSS classes;
    O::ListeReglesCSS regles;
    if (plateforme == kPlateformeMac) {
        ajustements = A::kAjustementsMac;
        script = selection;
        if (contexte) {
            typPoliceAffichage const policeDicos = contexte->DonnePrefsPrivees().DonnePoliceDictionnaires();
            regles.Ajoute({UniChaine(u"font-family"), policeDicos.nom});
            regles.Ajoute({UniChaine(u"font-size"), UniChaine().Format(u"%dpx", policeDicos.taille)});
        }
    } else if (plateforme == kPlateformeWin) {
        ajustements = A::kAjustementsWindows;
        script = selection;
    } else if (plateforme == kPlateformeLinux) {
        ajustements = A::kAjustementsLinux;
        script = selection;
    } else if (plateforme == kPlateformeiPad) {
        presentation = O::kPresentationNative;
        ajustements = A::kAjustementsIPad | A::kAjustementsContextesQmo;
        script = J::kJavaScriptSelectionQmo;
        supplementaires = 5;
        degrades = 3;
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
        classes.Ajoute(UniChaine(u"pourDegrades"));
    } else if (plateforme == kPlateformeiPhone) {
        ajustements = A::kAjustementsIPhone;
        script = J::kJavaScriptSelectionQmo;
        supplementaires = 5;
    }
    O options(police, O::kFormatCompact, mode, O::kSansEntete, presentation, A(ajustements), J(script),
              OptionsXSLSupplementaires(supplementaires), OptionsXSLDegrades(degrades), classes, regles);
    UniChaine document = DonneXMLComplet(tcColonnePrecisions, std::move(options));
    PreteXML() = std::move(document);
    return PreteXML();
}
