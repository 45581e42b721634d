#pragma once

// What the lexical interface hands out of a word's combinations for its page:
// the results (ResultatsCombis), their senses (SensCombiAffiche), the display
// groups of each sense (GroupeCombiAffiche) and the combinations shown in a group
// (CombiAffichee), each with the longer combinations listed under it and its
// translations (TraductionCombiAffichee). The results read the word's
// combinations from its controller once, when built, under the filtering of the
// interface's preferences, and own everything below them: deleting the results
// deletes the whole hierarchy and the combinations. A results object serves one
// thread at a time.
//
// The lexical field classes are declared with ChLex.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/TraductionCombiAffichee.h"

class ContextePerso;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class MotResultatImpl;
class SensCombiAffiche;
class GroupeCombiAffiche;
class CombiAffichee;
class TraductionCombiAfficheeImpl;

class LIBPARLANCE_EXPORT ResultatsCombis {
public:
    ResultatsCombis() = default;
    ResultatsCombis(ResultatsCombis const &) = default;
    ResultatsCombis &operator=(ResultatsCombis const &) = default;
    virtual ~ResultatsCombis();

    // The senses, in their page order.
    virtual std::vector<SensCombiAffiche *> const &DonneSens() const = 0;
};

class LIBPARLANCE_EXPORT SensCombiAffiche {
public:
    SensCombiAffiche() = default;
    SensCombiAffiche(SensCombiAffiche const &) = default;
    SensCombiAffiche &operator=(SensCombiAffiche const &) = default;
    virtual ~SensCombiAffiche();

    // Whether the sense's header is shown: the page has several senses and this
    // one is a sense of the word (its mask is not 0).
    virtual bool AfficheEnteteSens() const = 0;
    // How many combinations the sense shows.
    virtual uint32_t DonneNbCombis() const = 0;
    virtual UniChaineFormatee DonneLibelle() const = 0;
    virtual std::vector<GroupeCombiAffiche *> const &DonneGroupes() const = 0;
};

class LIBPARLANCE_EXPORT GroupeCombiAffiche {
public:
    GroupeCombiAffiche() = default;
    GroupeCombiAffiche(GroupeCombiAffiche const &) = default;
    GroupeCombiAffiche &operator=(GroupeCombiAffiche const &) = default;
    virtual ~GroupeCombiAffiche();

    virtual int32_t DonneCardinalite() const = 0;
    // The group's long name, from the language's assistant.
    virtual UniChaine DonneNomGroupe() const = 0;
    virtual std::vector<CombiAffichee *> const &DonneCombis() const = 0;
};

class LIBPARLANCE_EXPORT CombiAffichee {
public:
    CombiAffichee() = default;
    CombiAffichee(CombiAffichee const &) = default;
    CombiAffichee &operator=(CombiAffichee const &) = default;
    virtual ~CombiAffichee();

    // A rich locution with its own entry.
    virtual bool EstLocutionRiche() const = 0;
    // -1, 0, 1: by score, and by sort text in the locale's order.
    virtual int CompareScore(CombiAffichee const &autre) const = 0;
    virtual int CompareTexte(CombiAffichee const &autre) const = 0;
    // Whether the combination has a locution entry.
    virtual bool ALocution() const = 0;
    // For a combination shown at the top of its group, the number of the longer
    // combinations listed under it; 0 for those and for a comparison.
    virtual int32_t DonneNiveau() const = 0;
    // The collocate's text for the group shown in.
    virtual UniChaine DonneChaineCollocatif() const = 0;
    virtual UniChaine DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const = 0;
    virtual UniChaine DonneTexteCombiCroisee(InterfaceRovavo_MotResultat const *mot) const = 0;
    // The usage marks of the combination for the sense shown in.
    virtual UniChaine DonneChaineMarques() const = 0;
    // The translations in one line: "(context)translation • ...".
    virtual UniChaine DonneTraductionsTexte() const = 0;
    // The same in the style tags of the tagged-text interpreter; "(sans
    // traduction)" for a combination that has none to give.
    virtual ChaineSemantique DonneTraductionsStylees() const = 0;
    // The other word's matching combination after a comparison, made on the first
    // call and kept until the next comparison; null when there is none.
    virtual CombiAffichee *DonneComparaison() = 0;
    virtual ContextePerso const *DonneContextePerso() const = 0;
    // ln(score + 1) / ln(max + 1) over the look-up's (or the comparison's)
    // highest score; 0 when that is 0.
    virtual float DonneForceRelative() const = 0;
    virtual MotResultatImpl *DonneMotCollocatif() const = 0;
    // The word result of the locution entry, owned by the caller; null without one.
    virtual InterfaceRovavo_MotResultat *DonneMotResultatLocution(InterfaceRovavoImpl *interface) const = 0;
    virtual int32_t DonneNoCombi() const = 0;
    // The longer combinations listed under this one.
    virtual std::vector<CombiAffichee *> const &DonneCombisLiees() const = 0;
    virtual UniChaine DonneTexteTri(MotResultatImpl *mot) const = 0;
    virtual std::vector<TraductionCombiAffichee *> const &DonneTraductions() const = 0;
    // The collocate's strength and polarity marks for the dictionaries; 0
    // without a collocate.
    virtual int32_t DonneTraitFortFaiblePourDico() const = 0;
    virtual int32_t DonneTraitPositifNegatifPourDico() const = 0;
    virtual bool TraductionNonApplicable() const = 0;
};

class CombiAfficheeImpl;
class GroupeCombiAfficheImpl;
class SensCombiAfficheImpl;

class LIBPARLANCE_EXPORT ResultatsCombisImpl : public ResultatsCombis {
public:
    // The empty results.
    ResultatsCombisImpl();
    // The word's combinations from the controller, filtered when the interface's
    // preferences filter content (level 1).
    ResultatsCombisImpl(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot, CtrlCombi const &ctrl);
    ResultatsCombisImpl(ResultatsCombisImpl const &) = delete;
    ResultatsCombisImpl &operator=(ResultatsCombisImpl const &) = delete;
    ~ResultatsCombisImpl() override;

    std::vector<SensCombiAffiche *> const &DonneSens() const override { return sensAffiches; }

    // Drops the previous comparison, then reads the other word's combinations and
    // gives each combination shown its match among them.
    void CompareAvecAutreMot(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &autre,
                             CtrlCombi const &ctrl);
    float DonneScoreMaximum() const { return maximum; }
    float DonneScoreMaximumComparaison() const { return maximumComparaison; }
    CombisMotParSens const &DonneCombisParSens() const { return parSens; }

private:
    CombisMotParSens parSens;
    std::vector<Combi *> combis;
    std::vector<Combi *> combisComparaison;
    float maximum = 0;
    float maximumComparaison = 0;
    // The same senses, as their own type and through the interface.
    std::vector<SensCombiAfficheImpl *> sens;
    std::vector<SensCombiAffiche *> sensAffiches;
};

class LIBPARLANCE_EXPORT SensCombiAfficheImpl : public SensCombiAffiche {
public:
    SensCombiAfficheImpl(ResultatsCombisImpl const *resultats, SensCombi const *sens,
                         GroupesCombisAffiches const *groupes);
    SensCombiAfficheImpl(SensCombiAfficheImpl const &) = delete;
    SensCombiAfficheImpl &operator=(SensCombiAfficheImpl const &) = delete;
    ~SensCombiAfficheImpl() override;

    bool AfficheEnteteSens() const override;
    uint32_t DonneNbCombis() const override { return sens->nb; }
    UniChaineFormatee DonneLibelle() const override { return sens->libelle; }
    std::vector<GroupeCombiAffiche *> const &DonneGroupes() const override { return groupesAffiches; }

    ResultatsCombisImpl const *DonneResultats() const { return resultats; }
    SensCombi const &DonneSensCombi() const { return *sens; }
    std::vector<GroupeCombiAfficheImpl *> const &DonneGroupesImpl() const { return groupes; }

private:
    ResultatsCombisImpl const *resultats;
    SensCombi const *sens;
    GroupesCombisAffiches const *carte;
    std::vector<GroupeCombiAfficheImpl *> groupes;
    std::vector<GroupeCombiAffiche *> groupesAffiches;
};

class LIBPARLANCE_EXPORT GroupeCombiAfficheImpl : public GroupeCombiAffiche {
public:
    GroupeCombiAfficheImpl(SensCombiAfficheImpl const *sens, GroupeCombi const *groupe,
                           std::vector<CombiAffichage> const *entrees);
    GroupeCombiAfficheImpl(GroupeCombiAfficheImpl const &) = delete;
    GroupeCombiAfficheImpl &operator=(GroupeCombiAfficheImpl const &) = delete;
    ~GroupeCombiAfficheImpl() override;

    int32_t DonneCardinalite() const override { return groupe->DonneCardinalite(); }
    UniChaine DonneNomGroupe() const override { return groupe->DonneChaineGroupe(); }
    std::vector<CombiAffichee *> const &DonneCombis() const override { return combisAffichees; }

    SensCombiAfficheImpl const *DonneSens() const { return sens; }
    GroupeCombi const *DonneGroupe() const { return groupe; }
    std::vector<CombiAfficheeImpl *> const &DonneCombisImpl() const { return combis; }

private:
    SensCombiAfficheImpl const *sens;
    GroupeCombi const *groupe;
    std::vector<CombiAffichage> const *entrees;
    std::vector<CombiAfficheeImpl *> combis;
    std::vector<CombiAffichee *> combisAffichees;
};

class LIBPARLANCE_EXPORT CombiAfficheeImpl : public CombiAffichee {
public:
    // A combination shown in a group (entree: its level and the longer
    // combinations under it), a combination listed under another (no entry), or,
    // with comparaison set, the other word's match.
    CombiAfficheeImpl(Combi *combi, GroupeCombiAfficheImpl const *groupe, CombiAffichage const *entree,
                      bool comparaison = false);
    // A combination shown outside any results (a page of its quotations).
    explicit CombiAfficheeImpl(Combi *combi);
    CombiAfficheeImpl(CombiAfficheeImpl const &) = delete;
    CombiAfficheeImpl &operator=(CombiAfficheeImpl const &) = delete;
    ~CombiAfficheeImpl() override;

    bool EstLocutionRiche() const override;
    int CompareScore(CombiAffichee const &autre) const override;
    int CompareTexte(CombiAffichee const &autre) const override;
    bool ALocution() const override;
    int32_t DonneNiveau() const override { return niveau; }
    UniChaine DonneChaineCollocatif() const override;
    UniChaine DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const override;
    UniChaine DonneTexteCombiCroisee(InterfaceRovavo_MotResultat const *mot) const override;
    UniChaine DonneChaineMarques() const override;
    UniChaine DonneTraductionsTexte() const override;
    ChaineSemantique DonneTraductionsStylees() const override;
    CombiAffichee *DonneComparaison() override;
    ContextePerso const *DonneContextePerso() const override;
    float DonneForceRelative() const override;
    MotResultatImpl *DonneMotCollocatif() const override;
    InterfaceRovavo_MotResultat *DonneMotResultatLocution(InterfaceRovavoImpl *interface) const override;
    int32_t DonneNoCombi() const override;
    std::vector<CombiAffichee *> const &DonneCombisLiees() const override { return liees; }
    UniChaine DonneTexteTri(MotResultatImpl *mot) const override;
    std::vector<TraductionCombiAffichee *> const &DonneTraductions() const override { return traductionsAffichees; }
    int32_t DonneTraitFortFaiblePourDico() const override;
    int32_t DonneTraitPositifNegatifPourDico() const override;
    bool TraductionNonApplicable() const override;

    Combi *PreteCombi() const { return combi; }
    bool EstComparaison() const { return estComparaison; }
    // Deletes the comparison display, here and under every listed combination.
    void OteComparaison();

private:
    GroupeCombi const *Groupe() const;
    void RemplisTraductions();

    Combi *combi;
    std::unique_ptr<CombiAfficheeImpl> comparaison;
    GroupeCombiAfficheImpl const *groupe;
    std::vector<Combi *> const *listeLiees = nullptr;
    int32_t niveau = 0;
    bool estComparaison = false;
    std::vector<CombiAfficheeImpl *> lieesImpl;
    std::vector<CombiAffichee *> liees;
    std::vector<TraductionCombiAfficheeImpl *> traductions;
    std::vector<TraductionCombiAffichee *> traductionsAffichees;
};
