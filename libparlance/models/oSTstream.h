#pragma once

// The engine's text stream: it reads the engine's coded message texts, in which
// the control character U+000B followed by a code letter opens (upper case) or
// closes (lower case) a kind of tag: "G" bold, "I" italic, "S" underline, "X"
// verbatim, "P" phonetic, "J" link, and the others of the reader's table. It
// keeps the plain text and, apart, a mark for each tag; a letter outside the
// table is dropped with its U+000B, as is a U+000B that ends the text.
//
// Rendered as HTML, the text gets its tags as markup; every plain character
// outside verbatim spans is escaped, the content of verbatim spans (the
// engine's own markup, such as its mark lists) is copied as it is; line breaks
// become "<br />", French high punctuation gets its narrow no-break space and
// phonetic spans take the user's notation through the language module.
//
// The stream owns its text and its list of tag marks; a copy copies both, mark by
// mark, in order. Rendering leaves the stream as it was.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

// The tag that marks text meant for the note zone only.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kChBalisePourNoteSlmt; // "<pour_notes_slmt/>"

class ContextePerso;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT oSTstream {
public:
    // The kind of a mark of the marked-up text.
    enum eSorteBalise : int32_t {
        kGras = 0,
        kSouligne = 1,
        kItalique = 2,
        kContenuExemple = 3,
        kIndice = 4,
        kExposant = 5,
        kArticleLien = 6,
        kArticle = 7,
        kArticleAttention = 8,
        kEtiquetteAttention = 9,
        kEtiquetteTitreRemarque = 10,
        kPourNotesSlmt = 11,
        kLienConjugaisonFocus = 12,
        kVerbatim = 13,
        kPhonetique = 14,
        kVoirGuide = 15,
        // The closing mark that rendering adds at the end of the text.
        kFinale = 16,
        kSorte13 = kVerbatim,
        kSorte14 = kPhonetique,
    };

    struct typInfoBalise {
        eSorteBalise sorte;
        nbk::ChaineN ouverture;
        nbk::ChaineN fermeture;
    };

    // The tag table, in row order: the kind is not always the row number (row 11
    // holds kind 15, " <voir_guide>" with its leading space). Static storage, fixed
    // when the library is built; kinds 11 and 12 have no closing text, kinds 13 and
    // 14 no text at all.
    static constexpr int kNbInfosBalises = 16;
    static typInfoBalise const gInfosBalises[kNbInfosBalises];

    // The first row whose kind is the given one; row 0 ("<b>", "</b>") when none is.
    static typInfoBalise const &InfoBalisePourType(eSorteBalise sorte);

    // The kind of output asked for at construction: with the lowest bit set, a
    // phonetic span opens with "\\[" instead of "[".
    enum eTypPref : int32_t {
        kSortieDefaut = 0,
        kCrochetEchappe = 1,
    };

    // A tag met in the input: its kind, whether it opens, its markup and the length
    // of the text when it was read (for a closing tag plus the reader's offset).
    struct MarqueBalise {
        int32_t sorte = 0;
        int32_t ouvrante = 0;
        nbk::ChaineN balise;
        uint64_t position = 0;
    };

    static constexpr char16_t kCarBalise = u'\v';

    // Output 0, state -1, empty text, no marks.
    oSTstream() = default;
    explicit oSTstream(eTypPref typePref) : typePref(typePref) {}
    oSTstream(oSTstream const &autre);
    oSTstream &operator=(oSTstream const &autre);
    virtual ~oSTstream();

    // Reads tagged text: plain characters go to the text, each tag to a mark.
    oSTstream &operator<<(nbk::ChaineN const &texte);

    // The plain text read so far.
    nbk::ChaineN const &DonneChaine() const { return texte; }
    // The text as HTML (see above). The language chooses the typography (French
    // spaces) and the module whose phonetic service converts phonetic spans for
    // the personal context; without a module or service they are kept.
    nbk::ChaineN DonneChaineHTML(ContextePerso const &perso, eLangue langue) const;
    void DonneChaineHTML(ContextePerso const &perso, UniChaine &sortie, eLangue langue) const;

    eTypPref TypePref() const { return typePref; }
    // 1 while a link span is open, -1 otherwise.
    int32_t Etat() const { return etat; }
    uint64_t NbMarques() const { return nbMarques; }
    // The marks in input order.
    template <typename F>
    void PourChaqueMarque(F &&f) const
    {
        for (Noeud const *n = premiere.get(); n; n = n->suivant.get())
            f(n->marque);
    }

protected:
    virtual void LectureCarDefaut(char16_t c);
    virtual void LectureDebutGeneral(eSorteBalise sorte);
    virtual void LectureFinGeneral(eSorteBalise sorte, uint64_t decalage);
    // The note-zone mark ("M") and the conjugation-link mark ("C"), at the current
    // length of the text.
    virtual void LectureChainePourZoneNotes();
    virtual void LectureChaineConjugaison();

private:
    struct Noeud {
        MarqueBalise marque;
        std::unique_ptr<Noeud> suivant;
    };
    void AjouteMarque(MarqueBalise marque);
    void VideMarques();
    void CopieMarques(oSTstream const &autre);

    eTypPref typePref = kSortieDefaut;
    int32_t etat = -1;
    nbk::ChaineN texte;
    std::unique_ptr<Noeud> premiere;
    Noeud *derniere = nullptr;
    uint64_t nbMarques = 0;
};
