#pragma once

// The engine's text stream: it reads the engine's tagged text, in which the control
// character U+000B followed by a code letter opens (upper case) or closes (lower
// case) a kind of tag, keeping the plain text and, apart, a mark for each tag; it
// gives the text back with its tags rendered as markup. The letters 'A' to 'P'
// stand for the kinds 0 to 15; a U+000B before any other character is dropped
// and the character kept as text.
//
// The stream owns its text and its list of tag marks; a copy copies both, mark by
// mark, in order.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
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
        kSorte13 = 13,
        kSorte14 = 14,
        kVoirGuide = 15,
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

    // The kind of output asked for at construction.
    enum eTypPref : int32_t {
        kSortieDefaut = 0,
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
    // The text read so far with its tags inserted as markup at their positions, the
    // text itself escaped for XML ("&", "<", ">"). The personal context and the
    // language choose nothing yet: every language renders the same markup.
    nbk::ChaineN DonneChaineHTML(ContextePerso const &perso, eLangue langue) const;

    eTypPref TypePref() const { return typePref; }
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
    // Text meant for the note zone, and text of a conjugation link: plain text here.
    virtual void LectureChainePourZoneNotes(nbk::ChaineN const &chaine);
    virtual void LectureChaineConjugaison(nbk::ChaineN const &chaine);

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
