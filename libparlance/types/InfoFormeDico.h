#pragma once

// A form of a dictionary: one entry of a dictionary as a search found it, with
// where it stands in the searched text. Implemented by the dictionaries (the
// language modules, the personal dictionaries); the engine reads and marks it
// through these operations. Each subsystem adds the operations it calls.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class ResultatFusionFormes;
namespace rdico {
class InfoFormeCanoniqueDicoPerso;
} // namespace rdico
enum class eLangue : int32_t;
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

    // ---- Set by the advanced search ----
    // The result's score (its frequency with the rank of its criterion above it)
    // and the mark of the pair it came from; the base keeps neither.
    virtual void MetsScore(uint32_t score);
    virtual void MetsIndice(uint8_t indice);

    // ---- Read by the look-ups of the lexical interface ----
    // The form's text.
    nbk::ChaineN const &Forme() const { return DonneChaine(); }
    // The identifier of the form's dictionary (empty by default).
    virtual nbk::ChaineN IdentDico() const;
    // The number of the form in its dictionary (0 by default).
    virtual unsigned int NoForme() const;
    // With IdentDico, tells two forms of one entry apart (the word number by default).
    virtual unsigned int NoEntreeDico() const;
    // The variant spelling of the form (its text by default).
    virtual nbk::ChaineN Variante() const;
    // Defaults: retained, a plain form of the text (not approximate, not marked),
    // not from a personal dictionary, no fall-back, no linked word.
    virtual bool EstFormeRetenue() const;
    virtual bool EstFormeApprochee() const;
    virtual bool EstFormeMarquee() const;
    virtual bool EstFormeMarqueeAutre() const;
    virtual bool EstFormeDicoPerso() const;
    virtual bool EstFormeDeRepli() const;
    virtual unsigned int DonneNoMotLie() const;

    // ---- Read by the readability counts ----
    // The number of syllables of the word written as mot, under the flag (0: not
    // known, the word is not counted).
    virtual unsigned char DonneNbSyllabes(nbk::ChaineN const &mot, bool drapeau) const = 0;
    // The number of syllables of the word's root form (its lemma), which tells a
    // long word from a short one lengthened by its inflection.
    virtual unsigned char DonneNbSyllabesRacine() const = 0;

    // ---- Read by the order of dictionary forms (CompareInfoFormeDico) ----
    // Their meaning is the dictionary's; the order only uses them as keys. The
    // defaults describe a form that none of them sets apart: frequency 0, sort
    // rank 0, no language, every predicate false.
    virtual int Freq() const;
    // Smaller ranks first.
    virtual unsigned char RangTri() const;
    virtual eLangue Langue() const;
    virtual bool PredicatForme1() const;
    virtual bool PredicatForme2() const;
    virtual bool PredicatForme3() const;
    virtual bool PredicatForme4() const;
    virtual bool PredicatForme5() const;
    virtual bool PredicatForme6() const;
    virtual bool PredicatForme7() const;
    virtual bool PredicatForme8() const;
    // The form is left out of the searches that ask for censorship.
    virtual bool EstACensurer() const;
    // ---- Read by the language identifier (and Freq: 60 and more is a frequent word) ----
    // The form is a prefix (a suffix) rather than a word.
    virtual bool EstPrefixe() const { return false; }
    virtual bool EstSuffixe() const { return false; }
    // The form is a number form (12, 3e).
    virtual bool EstFormeNumerique() const { return false; }
    // The form is marked as foreign to its dictionary's language.
    virtual bool EstMarqueeEtrangere() const { return false; }

    // ---- Read by the rhyming words ----
    // The form's category texts, short (n. m.) and long (nom masculin); empty by
    // default.
    virtual nbk::ChaineN DonneChaineCategCourte(ContextePerso const &contexte, bool drapeau) const;
    virtual nbk::ChaineN DonneChaineCategLongue(ContextePerso const &contexte, bool drapeau) const;
    // Whether the form is a verb's; false by default.
    virtual bool EstVerbe() const;
    // The identifier of the form's word in the lexical fields: a key text and a
    // number (empty and 0 by default).
    virtual nbk::ChaineN DonneCleChampLexical() const;
    virtual int32_t DonneNoChampLexical() const;

    // ---- Read by the merge of the forms found by a prefix search ----
    // The number of the word that represents this one (the headword of a variant,
    // say): the forms of one word share it. Its word number by default.
    virtual unsigned int NoMotRepresentant() const;
    // Whether the form suits the personal context (the user's spelling settings,
    // say); the dictionary's meaning. True by default.
    virtual bool PredicatFormeContexte(ContextePerso const &contexte) const;
    // Merges forms of one word (this form is the first of them) into one proposal
    // for the searched word. Empty by default: a dictionary that merges nothing
    // proposes nothing through the merge.
    virtual std::shared_ptr<ResultatFusionFormes>
    FusionneFormes(nbk::ListeT<std::shared_ptr<InfoFormeDico>> const &formes, nbk::ChaineN const &mot) const;

    // ---- Read by the contextual replacement of a word by its synonyms ----
    // The dictionary's answers; the defaults describe a form that cannot be
    // inflected, of no particular gender.
    // The form of this word for an inflection number of a category (empty when it
    // has no such inflection); *sortie receives the inflection given. With
    // epicenesDAbord, a form the same for both genders is preferred.
    virtual nbk::ChaineN DonneFlexion(ContextePerso const &contexte, uint16_t noFlexion, int32_t noCateg,
                                      bool drapeau, uint16_t *sortie, bool epicenesDAbord) const;
    // The word's own form (its lemma); its text by default.
    virtual nbk::ChaineN DonneForme() const;
    // The frequency used to rank synonyms: the one the order of forms reads.
    int DonneFrequence() const { return Freq(); }
    // The same form for both genders, in the context's settings and in general.
    virtual bool EstEpicenePourContexte(ContextePerso const &contexte) const;
    virtual bool EstEpicene() const;
    // Every spelling of the word's variants and inflected forms; none by default.
    virtual nbk::ListeC<nbk::ChaineN> DonneToutesLesVariantesEtFlexions() const;

    // ---- Read and set by the personal dictionaries ----
    // The dictionary that found the form stamps its identifier on it; a form
    // that keeps no identifier ignores it (the default).
    virtual void MetsIdentDico(nbk::ChaineN const &ident);
    // The number by which the forms of one language are grouped when the word
    // states of a personal dictionary are computed: forms of one group collide.
    // 0 by default (every form of a language collides with every other).
    virtual unsigned int NoGroupeHomographe() const;
    // Whether the form stands for that personal-dictionary entry (the same
    // word, category and inflections); false by default.
    virtual bool CorrespondAEntree(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree) const;
};

} // namespace rdico
