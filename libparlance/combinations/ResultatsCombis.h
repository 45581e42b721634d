#pragma once

// What the lexical interface hands out of the combinations dictionary for one
// word: its lexical field (ResultatsChLex), its lexical field as the incremental
// search widens a searched word with it (ResultatsChLexPourRecherche), and its
// combinations (ResultatsCombis). Each is read from the word's combinations
// controller when built, under the filtering of the word's personal context, and
// then holds its items alone: the controller and the word may go. Each also has
// an empty form, built without a controller, that holds nothing. Owned by the
// caller, deleted through the interface.

#include <cstdint>
#include <set>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "libparlance/ExportParlance.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/types/IdMot.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;

// The lexical field of a word, closest words first.
class LIBPARLANCE_EXPORT ResultatsChLex {
public:
    ResultatsChLex() = default;
    ResultatsChLex(ResultatsChLex const &) = default;
    ResultatsChLex &operator=(ResultatsChLex const &) = default;
    virtual ~ResultatsChLex();

    virtual bool EstVide() const = 0;
    virtual std::vector<ElementChampLexical> const &DonneMots() const = 0;
};

class LIBPARLANCE_EXPORT ResultatsChLexImpl : public ResultatsChLex {
public:
    // The empty form.
    ResultatsChLexImpl() = default;
    // The field of the word, filtered when the interface's preferences filter
    // content (level 1).
    ResultatsChLexImpl(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl);

    bool EstVide() const override { return mots.empty(); }
    std::vector<ElementChampLexical> const &DonneMots() const override { return mots; }

private:
    std::vector<ElementChampLexical> mots;
};

// The lexical field of a word as identities for a search.
class LIBPARLANCE_EXPORT ResultatsChLexPourRecherche {
public:
    ResultatsChLexPourRecherche() = default;
    ResultatsChLexPourRecherche(ResultatsChLexPourRecherche const &) = default;
    ResultatsChLexPourRecherche &operator=(ResultatsChLexPourRecherche const &) = default;
    virtual ~ResultatsChLexPourRecherche();

    // Adds the identity of every word of the field.
    virtual void AjouteIdMots(std::set<IdMot> &ids) const = 0;
    // Adds every identity with its score; an identity already there keeps its
    // score.
    virtual void AjouteIdMotsEtScores(boost::container::flat_map<IdMot, float> &scores) const = 0;
};

class LIBPARLANCE_EXPORT ResultatsChLexPourRechercheImpl : public ResultatsChLexPourRecherche {
public:
    // The empty form.
    ResultatsChLexPourRechercheImpl() = default;
    ResultatsChLexPourRechercheImpl(InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl, bool filtrage);

    void AjouteIdMots(std::set<IdMot> &ids) const override;
    void AjouteIdMotsEtScores(boost::container::flat_map<IdMot, float> &scores) const override;

private:
    std::vector<ElementChampLexical> mots;
};

// The combinations of a word, in their stored order.
class LIBPARLANCE_EXPORT ResultatsCombis {
public:
    ResultatsCombis() = default;
    ResultatsCombis(ResultatsCombis const &) = default;
    ResultatsCombis &operator=(ResultatsCombis const &) = default;
    virtual ~ResultatsCombis();

    virtual bool EstVide() const = 0;
    virtual std::vector<ElementCombi> const &DonneCombis() const = 0;
    // Drops the marks of an earlier comparison, then marks the combinations that
    // the other word has too (the same collocate), under the filtering of the
    // interface's preferences.
    virtual void CompareAvecAutreMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &autre,
                                     CtrlCombi const &ctrl) = 0;
};

class LIBPARLANCE_EXPORT ResultatsCombisImpl : public ResultatsCombis {
public:
    // The empty form.
    ResultatsCombisImpl() = default;
    ResultatsCombisImpl(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl);

    bool EstVide() const override { return combis.empty(); }
    std::vector<ElementCombi> const &DonneCombis() const override { return combis; }
    void CompareAvecAutreMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const &autre,
                             CtrlCombi const &ctrl) override;

private:
    std::vector<ElementCombi> combis;
};
