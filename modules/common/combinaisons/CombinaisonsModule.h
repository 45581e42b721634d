#pragma once

// The combinations of a language module: the concrete combination, node and
// branch that the engine's controller reads the data into, and the assistant
// that gives it the language's value tables, names and folder. What differs
// between French and English is one table of content (LangueCombi), filled by
// modules/fr/CombinaisonsFR.cpp and modules/en/CombinaisonsEN.cpp.
//
// The data's shape (the extractor's and the writer's): two-word combinations,
// a root (the base) and one branch to the word it is used with; the branch's
// relation is the display group, its position 1 when the collocate follows the
// base in the text and -1 when it comes before; a preposition stands on the
// collocate. Categories are those of the combinations (0 noun, 1 adjective,
// 2 verb, 3 adverb, 4 proper noun).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/Combi.h"
#include "modules/common/combinaisons/TablesValeursCombi.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace combinaisons {

// The categories of the combinations data.
enum CategCombi : uint8_t {
    kCategNom = 0,
    kCategAdjectif = 1,
    kCategVerbe = 2,
    kCategAdverbe = 3,
    kCategNomPropre = 4,
};

// The combinations category of a lexicon category; -1 for the categories the
// combinations do not hold.
int32_t CategCombiDeCategorie(lexique::Categorie categorie);

// One display group of a language: its long and short names (the catalogue's
// identifiers, in French) and the name of its relation.
struct GroupeLangueCombi {
    char const *nom;
    char const *nomCourt;
    char const *relation;
};

struct LangueCombi {
    eLangue langue{};
    // Group k is entry k - 1.
    std::vector<GroupeLangueCombi> groupes;
    TablesValeursCombi valeurs;
    // The catalogue domain of the names ("LingFR", "LingEN").
    char const *domaine = "";
    // The base added to the lexical field's scores (the writer stores the score
    // above it, in hundredths).
    float baseChampLexical = 0.0f;
    // The text of a preposition before a word (elision, contraction); the
    // preposition as it stands when null.
    std::function<std::u16string(std::u16string const &preposition, std::u16string const &mot)> prefixe;
};

// The language table of the plug-in (from its table of factories); null when the
// language has no combinations.
LangueCombi const *DonneLangueCombi();

// The name of a group number in the language's catalogue, in the data's language;
// empty outside the groups.
UniChaine NomGroupeCombi(LangueCombi const &langue, uint16_t noGroupe, bool court);
UniChaine NomRelationCombi(LangueCombi const &langue, uint8_t relation);

class AssistantCombiModule : public AssistantCombi {
public:
    // rep: the language folder (the data are in its "Combi").
    AssistantCombiModule(LangueCombi const &langue, UniChemin rep) : langue(langue), rep(std::move(rep)) {}

    Combi *NouvelleCombi() override;
    // The analysis gives the lexicon's category number.
    uint8_t CategPourAnalyse(uint16_t code) override;
    UniChaine DonneNomGroupe(uint16_t noGroupe) override { return NomGroupeCombi(langue, noGroupe, false); }
    UniChaine DonneNomCourtGroupe(uint16_t noGroupe) override { return NomGroupeCombi(langue, noGroupe, true); }
    UniChaine DonneNomRelation(uint8_t relation) override { return NomRelationCombi(langue, relation); }
    UniChemin DonneRepDicos() override { return rep; }
    eLangue DonneLangue() override { return langue.langue; }
    void RemplisTables(TableHuffman **tables) override { RemplisTablesValeursCombi(langue.valeurs, tables); }
    float DonneBaseScoreChampLexical() override { return langue.baseChampLexical; }
    // A candidate is matched when both words are in the data's categories.
    bool AccepteCandidat(CombiAnalyse *candidat) override;
    // The module's branches match a candidate by their daughter's word number,
    // and the analysis passes no attributes.
    bool BranchesParNoMot() override { return true; }

    LangueCombi const &Langue() const { return langue; }

private:
    LangueCombi const &langue;
    UniChemin rep;
};

class CombiModule : public Combi {
public:
    explicit CombiModule(LangueCombi const &langue) : langue(langue) {}
    explicit CombiModule(CombiModule const *source) : Combi(source), langue(source->langue) {}
    Combi *Clone() const override { return new CombiModule(this); }
    ArbreCombi *NouveauNoeud() override;
    void DonneIdentDicoLocution(nbk::ChaineN &ident) const override;

    LangueCombi const &langue;
};

class ArbreCombiModule : public ArbreCombi {
public:
    explicit ArbreCombiModule(LangueCombi const &langue) : langue(langue) {}
    ArbreCombiModule(ArbreCombiModule const &source, Combi *nouvelle)
        : ArbreCombi(source, nouvelle), langue(source.langue)
    {
    }

    ArbreCombi *Clone(Combi *nouvelle) const override { return new ArbreCombiModule(*this, nouvelle); }
    BrancheCombi *NouvelleBranche() const override;
    // The data hold no complements.
    void DonneTexteComplement1(ParamTexteCombi &, uint8_t, BrancheCombi *, ArbreCombi *, ArbreCombi *,
                               UniChaine &) override
    {
    }
    void DonneTexteComplement2(ParamTexteCombi &, uint8_t, BrancheCombi *, ArbreCombi *, ArbreCombi *,
                               UniChaine &) override
    {
    }
    // The word's headword (the lexicon's lemma); "#" and its number when the
    // lexicon has no such entry.
    void DonneTexteMot(ParamTexteCombi &param, bool accolade, BrancheCombi *mere, ArbreCombi *noeudMere,
                       UniChaine &texte, uint8_t &drapeau) override;
    // The preposition through the language's text step.
    void DonneTextePrefixe(uint8_t drapeau, bool verification, ArbreCombi *noeudMere, UniChaine &texte) override;

private:
    LangueCombi const &langue;
};

class BrancheCombiModule : public BrancheCombi {
public:
    using BrancheCombi::BrancheCombi;
    BrancheCombiModule(BrancheCombiModule const &source, Combi *nouvelle) : BrancheCombi(source, nouvelle) {}

    BrancheCombi *Clone(Combi *nouvelle) const override { return new BrancheCombiModule(*this, nouvelle); }
    // The relation is the display group.
    void DonneGroupe(GroupeCombi &groupe, CtrlCombiPub const *ctrl, bool descend, ArbreCombi *base,
                     ArbreCombi *collocatif, bool drapeau) override;
    // The collocate just before the base stays beside it.
    bool FinPasseGauche() override { return position <= -2; }
    // The branch whose daughter is the candidate's other word.
    bool CorrespondAAnalyse(CombiAnalyse *candidat, CtrlCombiPub const *ctrl) override;
};

} // namespace combinaisons
