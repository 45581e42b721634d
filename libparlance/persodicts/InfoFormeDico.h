#pragma once

// A form of a dictionary: one entry of a dictionary as a search found it, with
// where it stands in the searched text. Implemented by the dictionaries (the
// language modules, the personal dictionaries); the engine reads and marks it
// through these operations. Each subsystem adds the operations it calls.

#include <cstdint>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
namespace nbk {
class ChaineN;
} // namespace nbk

namespace rdico {

class LIBPARLANCE_EXPORT InfoFormeDico {
public:
    InfoFormeDico() = default;
    InfoFormeDico(InfoFormeDico const &) = default;
    virtual ~InfoFormeDico();

    // ---- Read and marked by the lexical analysis ----
    // The form's text.
    virtual nbk::ChaineN const &DonneChaine() const = 0;
    virtual unsigned int DonneNoMot() const = 0;
    virtual unsigned int DonneNoCateg() const = 0;
    // The rank of the match, smaller first.
    virtual unsigned char DonneRangCorrespondance() const = 0;
    virtual void MetsNbErreurs(unsigned char nb) = 0;
    // Start and end (excluded) of the form in the searched text, in UTF-16 units.
    virtual unsigned short DonneDebut() const = 0;
    virtual void MetsDebut(unsigned short debut) = 0;
    virtual unsigned short DonneFin() const = 0;
    virtual void MetsFin(unsigned short fin) = 0;
    // Two properties that together reject a form reached through a variant match.
    virtual bool ConditionRejetVariante1() const = 0;
    virtual bool ConditionRejetVariante2() const = 0;
    // The inflection numbers: 4-byte entries whose first byte is the number, the
    // list ended by an entry whose first byte is 0xFF; null for no list.
    virtual unsigned char const *DonneNosFlexions() const = 0;
    virtual void MetsTrouveeParVariante(bool oui) = 0;
    virtual void MetsSeparateurIgnore(bool oui) = 0;
    virtual bool EstIssueDeSousJetons() const = 0;
    virtual void MetsIssueDeSousJetons(bool oui) = 0;
    // The number of the decomposition of a word into pieces that holds the form.
    virtual void MetsNoDecoupage(unsigned short no) = 0;
    // Whether the form may be offered: mode 4 for the lexical analysis, 3 for the
    // glossary search.
    virtual bool EstAcceptee(ContextePerso const &perso, int mode,
                             nbk::TableTriee<UniChaine, uint64_t> const &options,
                             nbk::ChaineN const &chaine) const = 0;

    // ---- Read by the readability counts ----
    // The number of syllables of the word written as mot, under the flag (0: not
    // known, the word is not counted).
    virtual unsigned char DonneNbSyllabes(nbk::ChaineN const &mot, bool drapeau) const = 0;
    // The number of syllables of the word's root form (its lemma), which tells a
    // long word from a short one lengthened by its inflection.
    virtual unsigned char DonneNbSyllabesRacine() const = 0;

    // ---- Read by the language identifier ----
    // The form's frequency (60 and more: a frequent word). A dictionary that
    // keeps none answers 0.
    virtual int32_t Frequence() const { return 0; }
    // The form is a prefix (a suffix) rather than a word.
    virtual bool EstPrefixe() const { return false; }
    virtual bool EstSuffixe() const { return false; }
    // The form is a number form (12, 3e).
    virtual bool EstFormeNumerique() const { return false; }
    // The form is marked as foreign to its dictionary's language.
    virtual bool EstMarqueeEtrangere() const { return false; }
};

} // namespace rdico
