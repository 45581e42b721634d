#pragma once

// The note article: the notes a generator holds at the bottom of a page, shown as
// a page of their own. The generator writes nothing of its own; it wraps the
// note zone of its base (text, explanation, number of notes) in a page.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

class ContextePerso;

class LIBPARLANCE_EXPORT XMLGenerateurNote {
public:
    XMLGenerateurNote() = default;
    XMLGenerateurNote(XMLGenerateurNote const &) = default;
    XMLGenerateurNote &operator=(XMLGenerateurNote const &) = default;
    virtual ~XMLGenerateurNote();

    virtual int32_t DonneNbNotes() const = 0;
    virtual UniChaine DonneXML() = 0;
};

class LIBPARLANCE_EXPORT XMLGenerateurNoteImpl : public XMLGenerateurNote, public XMLGenerateurOuvrageImpl {
public:
    explicit XMLGenerateurNoteImpl(ContextePerso const &contexte);
    XMLGenerateurNoteImpl(XMLGenerateurNoteImpl const &) = default;
    XMLGenerateurNoteImpl &operator=(XMLGenerateurNoteImpl const &) = default;
    ~XMLGenerateurNoteImpl() override;

    int32_t DonneNbNotes() const override { return DonneNbNotesZoneNote(); }
    // The complete page (its note zone switched on for good); also left in the
    // generator's output.
    UniChaine DonneXML() override;
    // The note content for the note type (9), nothing for any other.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"note"); }
    // The note zone is the page's body: the bottom of page writes no second one.
    void GenereHTMLZoneNoteBasDePage() const override {}

protected:
    UniChaine DonneXMLNoteAlerte();
};
