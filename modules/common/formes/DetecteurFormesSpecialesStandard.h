#pragma once

// The special-forms detector the language modules share: it walks the token
// boundaries of a sentence once, from the first, and at each boundary tries the
// scanners in this fixed order, keeping the first form taken:
//   1. e-mail address, 2. URL, 3. path with a drive letter, 4. postal code,
//   5. interpellation, 6. hashtag, 7. emoticon, 8. initials before a name,
//   9. feet and inches, 10. geographic position, 11. sum of money,
//   12. run of underscores, 13. repeated symbol (not on spaces: runs of spaces
//   are layout, left to the typography rules).
// (An address is tried before a URL so that "nom@site.fr" is one e-mail form; feet
// and inches before a position, so that "5'10″" is a height rather than an arc of
// minutes and seconds.)
// At the start of the text, when accepteFormesEnTete is set (the default: a
// sentence given whole starts there), a list marker is tried first, then a whole
// text of initials ("AB/CD"); a list marker taken moves the walk past its spaces.
// A list marker is taken only when a space or the end of the text follows it and
// it is not a lone letter: "Mardi", "C'est", "I am" do not open a list.
// A boundary that lies inside a form already taken is skipped, so a long form is
// read once and not again from each of its inner boundaries. The forms come out
// in the order of the text.

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/forms/DetecteurFormesSpeciales.h"

class DetecteurFormesSpecialesStandard : public DetecteurFormesSpeciales {
public:
    // The text with its boundaries (chaineling::JetonisePourFormesSpeciales).
    DetecteurFormesSpecialesStandard(nbk::ChaineN texte, ListeFrontieres frontieres, bool accepteFormesEnTete = true,
                                     bool optionDetecteur = false);
    // The text alone: the boundaries are built here.
    explicit DetecteurFormesSpecialesStandard(nbk::ChaineN const &texte);

    // Tries the scanners over the whole text; the forms found, in order. Allocates
    // only for the forms taken. Calling it again finds nothing new.
    ListeFormes const &Detecte();

protected:
    // Takes the form unless the same one is already listed (then false), or it is a
    // list marker that does not open a list (above); and puts the boundary index
    // just before the boundary at the form's end.
    bool AjouteForme(_typForme forme, TableScanneur &table, std::size_t &indexFrontiere, bool drapeau,
                     bool depuisScanneur) override;

private:
    std::size_t finFormes = 0;
};
