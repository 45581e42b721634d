/*
 * Connects the combinations engine to one language: categories, group names and preposition texts
 * are derived from the LangueCombi table that the plug-in's factories supply. The assistant
 * creates combinations, a combination creates nodes and a node creates branches. Combinations and
 * nodes keep the table by reference, so it must outlive them.
 */
#include "modules/common/combinaisons/CombinaisonsModule.h"

#include <string>

#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/module/FabriquesLangue.h"

namespace combinaisons {

namespace {

UniChaine Utf8(char const *texte)
{
    // A null name becomes an empty text; building a std::string from a null pointer is undefined.
    return UniChaine(std::string(texte ? texte : ""), UniChaine::kCodageUTF8);
}

GroupeLangueCombi const *Groupe(LangueCombi const &langue, uint16_t noGroupe)
{
    // Groups are numbered from 1, so group 1 is entry 0. Number 0 and numbers past the table give
    // null, which the name functions turn into an empty name.
    if (noGroupe < 1 || noGroupe > langue.groupes.size())
        return nullptr;
    return &langue.groupes[noGroupe - 1u];
}

} // namespace

int32_t CategCombiDeCategorie(lexique::Categorie categorie)
{
    switch (categorie) {
    case lexique::Categorie::Nom:
        return kCategNom;
    case lexique::Categorie::NomPropre:
        return kCategNomPropre;
    case lexique::Categorie::Adjectif:
        return kCategAdjectif;
    case lexique::Categorie::Verbe:
        return kCategVerbe;
    case lexique::Categorie::Adverbe:
        return kCategAdverbe;
    default:
        return -1;
    }
}

LangueCombi const *DonneLangueCombi()
{
    auto const &f = modules::DonneFabriquesLangue().combinaisons;
    // Only the address of the factory's table is kept, so the factory must return a reference to
    // an object that lasts.
    return f ? &f() : nullptr;
}

UniChaine NomGroupeCombi(LangueCombi const &langue, uint16_t noGroupe, bool court)
{
    GroupeLangueCombi const *g = Groupe(langue, noGroupe);
    return g ? Utf8(court ? g->nomCourt : g->nom) : UniChaine();
}

UniChaine NomRelationCombi(LangueCombi const &langue, uint8_t relation)
{
    GroupeLangueCombi const *g = Groupe(langue, relation);
    return g ? Utf8(g->relation) : UniChaine();
}

// ---- Assistant ----

Combi *AssistantCombiModule::NouvelleCombi()
{
    return new CombiModule(langue);
}

uint8_t AssistantCombiModule::CategPourAnalyse(uint16_t code)
{
    // The code is checked before the cast, so that no number outside the enumeration reaches the
    // switch. Such a code and a category that combinations do not hold both give 0xFF.
    if (code >= lexique::kNbCategories)
        return 0xFF;
    int32_t const c = CategCombiDeCategorie(static_cast<lexique::Categorie>(code));
    return c < 0 ? uint8_t(0xFF) : uint8_t(c);
}

bool AssistantCombiModule::AccepteCandidat(CombiAnalyse *candidat)
{
    return candidat != nullptr && candidat->v11 > 0 && candidat->v12 > 0;
}

// ---- Combination, node, branch ----

ArbreCombi *CombiModule::NouveauNoeud()
{
    auto *noeud = new ArbreCombiModule(langue);
    // The constructor receives only the language table. Without this link DonneTextePrefixe could
    // not reach the controller and would write no preposition.
    noeud->combi = this;
    return noeud;
}

void CombiModule::DonneIdentDicoLocution(nbk::ChaineN &ident) const
{
    ident = nbk::ChaineN(langue.langue == eLangue::Francais ? u"FR" : u"EN");
}

BrancheCombi *ArbreCombiModule::NouvelleBranche() const
{
    return new BrancheCombiModule();
}

void ArbreCombiModule::DonneTexteMot(ParamTexteCombi &param, bool, BrancheCombi *, ArbreCombi *, UniChaine &texte,
                                     uint8_t &drapeau)
{
    MotResultatImpl *m = DonneMotCourant();
    // Number 0 means no word and gives an empty text; any other number without an entry shows as,
    // say, "#123".
    if (noMot == 0)
        texte = UniChaine();
    else if (m)
        texte = m->ChaineMotSansAffixes();
    else
        texte = UniChaine(u"#" + UniChaine(std::to_string(noMot), UniChaine::kCodageUTF8).Texte());
    CreeLienVedette(param, texte);
    drapeau = estBase ? 1 : 0;
}

void ArbreCombiModule::DonneTextePrefixe(uint8_t, bool, ArbreCombi *, UniChaine &texte)
{
    CtrlCombi const *ctrl = combi ? combi->ctrl : nullptr;
    // Without a preposition or a controller, texte keeps what the caller put in it.
    if (preposition == 0 || !ctrl)
        return;
    std::u16string const prep = UniChaine(ctrl->DonnePreposition(int32_t(preposition))).Texte();
    if (!langue.prefixe) {
        texte = UniChaine(prep);
        return;
    }
    MotResultatImpl *m = DonneMotCourant();
    // A word missing from the lexicon is passed as an empty string, which the language's prefixe
    // function must accept.
    texte = UniChaine(langue.prefixe(prep, m ? m->ChaineMotSansAffixes().Texte() : std::u16string()));
}

void BrancheCombiModule::DonneGroupe(GroupeCombi &groupe, CtrlCombiPub const *ctrl, bool, ArbreCombi *,
                                     ArbreCombi *, bool)
{
    groupe = GroupeCombi(ctrl, 0, relation);
}

bool BrancheCombiModule::CorrespondAAnalyse(CombiAnalyse *candidat, CtrlCombiPub const *)
{
    // A branch without a daughter matches nothing, so the daughter is tested before its number is
    // read.
    return candidat && DonneFille() && DonneFille()->noMot == candidat->v12;
}

} // namespace combinaisons
