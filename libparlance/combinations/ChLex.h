#pragma once

// The lexical field of a word as the lexical interface hands it out: the results
// (ResultatsChLex), divided into the senses of the word (SensChLex), each sense
// into category groups (GroupeChLex: nouns, adjectives, verbs, proper nouns)
// holding the entries (ChLex), strongest first; and, for the incremental search,
// the flat answer of the field's word identities with their scores
// (ResultatsChLexPourRecherche). Built once from the word's combinations
// controller, read-only afterwards; owned by the caller, and deleting the
// results deletes everything below them, word results included.

#include <cstdint>
#include <set>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IdMot.h"

class CtrlCombi;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
struct ElementChampLexicalLu;
struct GroupeChampLexical;
class SensChLex;
class GroupeChLex;
class ChLex;
enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT ResultatsChLex {
public:
    ResultatsChLex() = default;
    ResultatsChLex(ResultatsChLex const &) = default;
    ResultatsChLex &operator=(ResultatsChLex const &) = default;
    virtual ~ResultatsChLex();

    virtual std::vector<SensChLex *> const &DonneSens() const = 0;
    // The first sense one of whose groups holds an entry equivalent to the word;
    // null for a null word or when none does.
    virtual SensChLex *TrouveSensDuMot(InterfaceRovavo_MotResultat const *mot) const = 0;
};

class LIBPARLANCE_EXPORT SensChLex {
public:
    SensChLex() = default;
    SensChLex(SensChLex const &) = default;
    SensChLex &operator=(SensChLex const &) = default;
    virtual ~SensChLex();

    // Shown when the field has several senses and this one is a sense of the word.
    virtual bool AfficheEnteteSens() const = 0;
    // The entries of its category groups.
    virtual int DonneNbMots() const = 0;
    virtual UniChaineFormatee DonneLibelle() const = 0;
    // Every entry of the sense, strongest first.
    virtual std::vector<ChLex *> const &DonneMots() const = 0;
    virtual std::vector<GroupeChLex *> const &DonneGroupes() const = 0;
};

class LIBPARLANCE_EXPORT GroupeChLex {
public:
    GroupeChLex() = default;
    GroupeChLex(GroupeChLex const &) = default;
    GroupeChLex &operator=(GroupeChLex const &) = default;
    virtual ~GroupeChLex();

    virtual int DonneNbMots() const = 0;
    // "Noms", "Adjectifs", "Verbes" or "Noms propres", in the field's language.
    virtual UniChaine DonneTitre() const = 0;
    virtual std::vector<ChLex *> const &DonneMots() const = 0;
};

class LIBPARLANCE_EXPORT ChLex {
public:
    ChLex() = default;
    ChLex(ChLex const &) = default;
    ChLex &operator=(ChLex const &) = default;
    virtual ~ChLex();

    // By category sort text; by relative score (-1 smaller, 0 equal, 1
    // otherwise, NaN included); by entry text in the locale's order.
    virtual int CompareCateg(ChLex const &autre) const = 0;
    virtual int CompareScore(ChLex const &autre) const = 0;
    virtual int CompareTexte(ChLex const &autre) const = 0;
    virtual UniChaine DonneCateg() const = 0;
    // The entry's text.
    virtual UniChaine DonneTexte() const = 0;
    // The entry's strength relative to the field's strongest, 0 to 1.
    virtual float DonneScore() const = 0;
    virtual InterfaceRovavo_MotResultat *DonneMotResultat() const = 0;
};

// The order of the items of a lexical field's group or sense: the greater score
// first, at equal scores the smaller text (code-unit order). Used with an unstable
// sort: items equal on both keys keep no particular order.
struct LIBPARLANCE_EXPORT TriChLex {
    bool operator()(ChLex const *a, ChLex const *b) const;
};

class LIBPARLANCE_EXPORT ResultatsChLexPourRecherche {
public:
    ResultatsChLexPourRecherche() = default;
    ResultatsChLexPourRecherche(ResultatsChLexPourRecherche const &) = default;
    ResultatsChLexPourRecherche &operator=(ResultatsChLexPourRecherche const &) = default;
    virtual ~ResultatsChLexPourRecherche();

    // Inserts the identity of every word of the field.
    virtual void DonneIdMots(std::set<IdMot> &ids) const = 0;
    // Inserts every identity with its relative score; an identity already there
    // keeps its score.
    virtual void DonneScoresIdMots(boost::container::flat_map<IdMot, float> &scores) const = 0;
};

class ChLexImpl;
class GroupeChLexImpl;
class SensChLexImpl;

class LIBPARLANCE_EXPORT ResultatsChLexImpl : public ResultatsChLex {
public:
    // The empty results.
    ResultatsChLexImpl();
    // The word's field from the controller, filtered when the interface's
    // preferences filter content (level 1).
    ResultatsChLexImpl(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl);
    ResultatsChLexImpl(ResultatsChLexImpl const &) = delete;
    ResultatsChLexImpl &operator=(ResultatsChLexImpl const &) = delete;
    ~ResultatsChLexImpl() override;

    std::vector<SensChLex *> const &DonneSens() const override { return sensAffiches; }
    SensChLex *TrouveSensDuMot(InterfaceRovavo_MotResultat const *mot) const override;

private:
    std::vector<SensChLexImpl *> sens;
    std::vector<SensChLex *> sensAffiches;
};

class LIBPARLANCE_EXPORT SensChLexImpl : public SensChLex {
public:
    SensChLexImpl(ResultatsChLexImpl const *resultats, InterfaceRovavoImpl &interface,
                  GroupeChampLexical const &groupe, UniChaineFormatee libelle, eLangue langue, float maximum,
                  char codeSens);
    SensChLexImpl(SensChLexImpl const &) = delete;
    SensChLexImpl &operator=(SensChLexImpl const &) = delete;
    ~SensChLexImpl() override;

    bool AfficheEnteteSens() const override;
    int DonneNbMots() const override;
    UniChaineFormatee DonneLibelle() const override { return libelle; }
    std::vector<ChLex *> const &DonneMots() const override { return motsAffiches; }
    std::vector<GroupeChLex *> const &DonneGroupes() const override { return groupesAffiches; }

    char DonneCodeSens() const { return codeSens; }

private:
    ResultatsChLexImpl const *resultats;
    std::vector<ChLexImpl *> mots;
    std::vector<GroupeChLexImpl *> groupes;
    UniChaineFormatee libelle;
    char codeSens;
    std::vector<ChLex *> motsAffiches;
    std::vector<GroupeChLex *> groupesAffiches;
};

class LIBPARLANCE_EXPORT GroupeChLexImpl : public GroupeChLex {
public:
    GroupeChLexImpl(UniChaine titre, std::vector<ChLexImpl *> mots);
    GroupeChLexImpl(GroupeChLexImpl const &) = delete;
    GroupeChLexImpl &operator=(GroupeChLexImpl const &) = delete;
    ~GroupeChLexImpl() override;

    int DonneNbMots() const override { return int(motsAffiches.size()); }
    UniChaine DonneTitre() const override { return titre; }
    std::vector<ChLex *> const &DonneMots() const override { return motsAffiches; }

private:
    UniChaine titre;
    std::vector<ChLex *> motsAffiches;
};

class LIBPARLANCE_EXPORT ChLexImpl : public ChLex {
public:
    // The entry of one word of the field; without a word result the texts stay
    // empty.
    ChLexImpl(InterfaceRovavoImpl &interface, ElementChampLexicalLu const &element, eLangue langue, float maximum);
    ChLexImpl(ChLexImpl const &) = delete;
    ChLexImpl &operator=(ChLexImpl const &) = delete;
    ~ChLexImpl() override;

    int CompareCateg(ChLex const &autre) const override;
    int CompareScore(ChLex const &autre) const override;
    int CompareTexte(ChLex const &autre) const override;
    UniChaine DonneCateg() const override { return categ; }
    UniChaine DonneTexte() const override { return texte; }
    float DonneScore() const override { return score; }
    InterfaceRovavo_MotResultat *DonneMotResultat() const override { return mot; }

    UniChaine const &DonneCategPourTri() const { return categPourTri; }
    // Strongest first, equal scores by text.
    static bool Ordre(ChLexImpl const *a, ChLexImpl const *b);

private:
    InterfaceRovavo_MotResultat *mot = nullptr;
    UniChaine texte;
    UniChaine categ;
    UniChaine categPourTri;
    float score = 0;
};

class LIBPARLANCE_EXPORT ResultatsChLexPourRechercheImpl : public ResultatsChLexPourRecherche {
public:
    // The empty results.
    ResultatsChLexPourRechercheImpl() = default;
    ResultatsChLexPourRechercheImpl(InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl, bool filtre);

    void DonneIdMots(std::set<IdMot> &ids) const override;
    void DonneScoresIdMots(boost::container::flat_map<IdMot, float> &scores) const override;

    int32_t DonneLangue() const { return langue; }
    boost::container::flat_map<int32_t, float> const &DonneScores() const { return scores; }

private:
    IdMot Id(int32_t noMot) const;

    int32_t langue = 0;
    boost::container::flat_map<int32_t, float> scores;
};
