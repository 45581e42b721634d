/*
 * Presents the notes of the base generator as a page of their own. DonneXML switches the note zone
 * on, picks styles and scripts for the platform and has the base build the complete page, while
 * DonneXMLPartiel gives the note content alone. Both write through the generator's single output,
 * so each call replaces what the previous one left there.
 */
#include "libparlance/articles/XMLGenerateurNote.h"

#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

XMLGenerateurNote::~XMLGenerateurNote() = default;

XMLGenerateurNoteImpl::XMLGenerateurNoteImpl(ContextePerso const &contexte) : XMLGenerateurOuvrageImpl(contexte) {}

XMLGenerateurNoteImpl::~XMLGenerateurNoteImpl() = default;

// For a type other than tcNote the generator's output is left untouched.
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
    // The call names the base class because this class overrides the method with an empty body; an
    // unqualified call would write no notes.
    XMLGenerateurOuvrageImpl::GenereHTMLZoneNoteBasDePage();
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine XMLGenerateurNoteImpl::DonneXML()
{
    // The bit is added to the options already set, so the others survive.
    MetsOptionsPage(static_cast<uint8_t>(DonneOptionsPage() | kOptionZoneNote));
    UniChaine const plateforme = DonnePlateforme();
    ChoixOptionsPage choix;
    choix.entete = OptionsXSL::kSansEntete;
    if (plateforme == kPlateformeMac) {
        // The note keeps the system's font rather than the dictionaries' one.
        choix.ajustements = OptionsXSLAjustements::kAjustementsMac;
        choix.scripts =
            OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
        choix.regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), UniChaine(u"Helvetica Neue")));
        choix.regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-size"), UniChaine(u"11px")));
    } else {
        AjusteOptionsBureau(plateforme, DonneContextePerso(), choix.ajustements, choix.scripts, choix.regles);
    }
    // choix is moved away here and must not be read afterwards.
    UniChaine const page = DonneXMLComplet(tcNote, OptionsDePage(*this, std::move(choix)));
    PreteXML() = page;
    return page;
}
