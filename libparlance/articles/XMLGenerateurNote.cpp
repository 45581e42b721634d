#include "libparlance/articles/XMLGenerateurNote.h"

#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

XMLGenerateurNote::~XMLGenerateurNote() = default;

XMLGenerateurNoteImpl::XMLGenerateurNoteImpl(ContextePerso const &contexte) : XMLGenerateurOuvrageImpl(contexte) {}

XMLGenerateurNoteImpl::~XMLGenerateurNoteImpl() = default;

UniChaine XMLGenerateurNoteImpl::DonneXMLPartiel(eTypeContenu type)
{
    return type == tcNote ? DonneXMLNoteAlerte() : UniChaine();
}

UniChaine XMLGenerateurNoteImpl::DonneXMLNoteAlerte()
{
    PreteXML() = UniChaine();
    // The notes open with the synonyms' container, as the pages that hold them.
    GenereXMLDebutContenant(tcSynonymes);
    GenereDebutOuvrage();
    GenereXMLTitre(UniChaine(u"note"), UniChaine(), UniChaine(), 1);
    XMLGenerateurOuvrageImpl::GenereHTMLZoneNoteBasDePage();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine XMLGenerateurNoteImpl::DonneXML()
{
    MetsOptionsPage(static_cast<uint8_t>(DonneOptionsPage() | kOptionZoneNote));
    ContextePerso const *contexte = DonneContextePerso();
    bool const avenir = contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2;
    UniChaine const plateforme = DonnePlateforme();
    unsigned ajustements = 0;
    unsigned scripts = 0;
    OptionsXSL::ListeReglesCSS regles;
    if (plateforme == kPlateformeMac) {
        // The note keeps the system's font rather than the dictionaries' one.
        ajustements = OptionsXSLAjustements::kAjustementsMac;
        scripts = OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
        regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), UniChaine(u"Helvetica Neue")));
        regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-size"), UniChaine(u"11px")));
    } else {
        AjusteOptionsBureau(plateforme, contexte, ajustements, scripts, regles);
    }
    OptionsXSL options(avenir ? OptionsXSL::kPoliceAvenir : OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge,
                       DonneXMLModeSombre().EstVide() ? OptionsXSL::kModeClair : OptionsXSL::kModeSombre,
                       OptionsXSL::kSansEntete, OptionsXSL::kPresentationDefautPrincipal,
                       OptionsXSLAjustements(ajustements), OptionsXSLJavaScript(scripts), OptionsXSLSupplementaires(0),
                       OptionsXSLDegrades(0), OptionsXSL::ListeClassesCSS(), std::move(regles));
    UniChaine const page = DonneXMLComplet(tcNote, std::move(options));
    PreteXML() = page;
    return page;
}
