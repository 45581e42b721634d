// The texts of a combination: the join rule, the text of a node and its
// variants (display, crossed, development, checking, sort), the headword link and
// the structural dump of a tree.

#include <cstdio>

#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/TexteCombi.h"
#include "libparlance/constants/EchappementTexteExterne.h"
#include "libparlance/lexical/MotResultat.h"

namespace textecombi {

namespace {

// Joins and its helpers look through this marker when they decide on a space, but it stays in the
// joined text.
constexpr char16_t kArobase = u'@';
constexpr char16_t kApostrophe = u'\u2019';

// The last character of x other than the commercial at, or 0.
char16_t DernierSignificatif(std::u16string const &x)
{
    // The test lowers i before the body reads x[i], so the body sees size - 1 down to 0 and an
    // empty x goes straight to the 0 below.
    for (size_t i = x.size(); i-- > 0;)
        if (x[i] != kArobase)
            return x[i];
    return 0;
}

// The first significant character of y, or 0: a leading tag and any run of the
// markers are looked through.
char16_t PremierSignificatif(std::u16string const &y)
{
    size_t i = 0;
    // Only one leading tag is looked through. A "<" that no ">" closes leaves i at 0 and is then
    // passed over as a marker.
    if (!y.empty() && y[0] == u'<') {
        size_t const fin = y.find(u'>');
        if (fin != std::u16string::npos)
            i = fin + 1;
    }
    while (i < y.size() && std::u16string_view(u"@><}{").find(y[i]) != std::u16string_view::npos)
        ++i;
    return i < y.size() ? y[i] : 0;
}

} // namespace

std::u16string Joins(std::u16string const &x, std::u16string const &y)
{
    char16_t const d = DernierSignificatif(x);
    char16_t const p = PremierSignificatif(y);
    // Zero means nothing significant on that side, so joining with an empty piece adds no space
    // and callers can build up from an empty string. "chien" and "noir" give "chien noir", "porte"
    // and "-clé" give "porte-clé".
    bool const espace = d != 0 && d != u' ' && d != kApostrophe && p != 0 && p != u' ' && p != u',' && p != u'-'
                        && p != u']';
    return espace ? x + u' ' + y : x + y;
}

std::u16string JoinsApostrophe(std::u16string const &x, std::u16string const &y)
{
    // The added space becomes the last significant character, so Joins puts no second one: "l’"
    // and "eau" give "l’ eau" here and "l’eau" with Joins alone.
    if (DernierSignificatif(x) == kApostrophe)
        return Joins(x + u' ', y);
    return Joins(x, y);
}

std::u16string EchappeXML(std::u16string const &texte)
{
    std::u16string sortie;
    AjouteEchappeXML(sortie, texte, u"&apos;");
    return sortie;
}

} // namespace textecombi


// Builds the node's text from pieces that are filled step by step and joined at the end. The index
// i is shared by the three branch passes and only goes down, so each branch is rendered once; this
// needs the branches with negative positions stored before the others. dernier runs through the
// whole recursion, whereas drapeau is set from this node's own word. Sort mode sets neither.
void ArbreCombi::DonneTexteCombiRec(ParamTexteCombi &param, UniChaine &texte, BrancheCombi *brancheMere,
                                    ArbreCombi *noeudMere, ArbreCombi *&dernier, uint8_t &drapeau, bool gauche,
                                    bool dansCollocatif)
{
    // Sort mode needs a group, because the collocation lookups below dereference it.
    bool const tri = param.tri && param.groupe;
    bool accolade = false;
    if (param.accoladesCollocatif && param.groupe)
        accolade = DonneCollocatifPourBase(param.ctrl, *param.groupe, noeudMere, param.accoladesCollocatif != 0);
    bool const accoladeMot = accolade || (param.accoladesCollocatif && EstPartieDeLocution());
    ArbreCombi *baseColloc = nullptr;
    bool estCollocatif = false;
    int32_t indexColloc = -1;
    // At most one of baseColloc and indexColloc gets set: the daughter is looked for only when
    // this node has no base of its own and does not already lie inside a collocatif.
    if (tri) {
        baseColloc = DonneBasePourCollocatif(param.ctrl, *param.groupe, noeudMere, false);
        if (baseColloc)
            estCollocatif = true;
        else if (!dansCollocatif)
            indexColloc = DonneIndexFilleCollocatif(param.ctrl, *param.groupe);
    }
    TrouveMot(param);

    // R takes the right branches, W the own word, E the near left branches, P the prefix, F the
    // far left branches and C the branch that sort mode keeps apart.
    std::u16string R, W, E, P, F, C;
    auto texteFille = [&](size_t i, bool gaucheFille) {
        UniChaine t;
        BrancheCombi *b = branches[i].get();
        // A daughter's result flag stays its own: the flag out is this node's.
        uint8_t drapeauFille = 0;
        if (ArbreCombi *f = b->DonneFille())
            f->DonneTexteCombiRec(param, t, b, this, dernier, drapeauFille, gaucheFille,
                                  dansCollocatif || estCollocatif);
        return t.Texte();
    };
    auto estC = [&](size_t i) {
        return tri && (int32_t(i) == indexColloc || (baseColloc && branches[i]->DonneFille() == baseColloc));
    };

    // Right pass: the right-hand branches, from the farthest.
    size_t i = branches.size();
    // Each text goes in front of R, so positions 2 then 1 leave the text of 1 before that of 2.
    while (i > 0 && branches[i - 1]->position >= 0) {
        --i;
        std::u16string const t = texteFille(i, false);
        if (estC(i))
            C = t;
        else
            R = textecombi::Joins(t, R);
    }
    // Own word.
    if (tri) {
        // The sort text takes the word without its affixes, and a base adds no word of its own.
        if (mot && !estBase)
            W = mot->ChaineMotSansAffixes().Texte();
    } else {
        UniChaine w;
        uint8_t drapeauMot = 0;
        DonneTexteMot(param, accoladeMot, brancheMere, noeudMere, w, drapeauMot);
        W = w.Texte();
        // Set between the right pass and the left ones, so a near left daughter can still replace
        // it before the complements read it.
        dernier = this;
        drapeau = drapeauMot;
    }
    UniChaine n;
    bool drapeauNum = false;
    DonneChaineNumColle(param, n, drapeauNum);
    if (!tri)
        W = textecombi::Joins(n.Texte(), W);
    // Near left pass, until a branch that ends it.
    while (i > 0 && !branches[i - 1]->FinPasseGauche()) {
        // The branch that stops this loop is not consumed: i still counts it, and the far left
        // pass starts with it.
        --i;
        std::u16string const t = texteFille(i, gauche);
        if (estC(i))
            C = t;
        else
            E = textecombi::JoinsApostrophe(t, E);
    }
    // Prefix.
    if (!tri) {
        // The prefix depends on drapeau as the own word left it, so this step must follow
        // DonneTexteMot.
        UniChaine p;
        DonneTextePrefixe(drapeau, param.verification, noeudMere, p);
        P = p.Texte();
        UniChaine sujet;
        bool drapeauSujet = drapeau != 0;
        if (AjouteSujetReel(brancheMere, sujet, drapeauSujet)) {
            P = sujet.Texte() + P;
        } else {
            // Complements are made only when AjouteSujetReel answers false. The second ends up in
            // front: the text reads b, a, then P.
            UniChaine a, b;
            DonneTexteComplement1(param, drapeau, brancheMere, noeudMere, dernier, a);
            DonneTexteComplement2(param, drapeau, brancheMere, noeudMere, dernier, b);
            P = textecombi::Joins(a.Texte(), P);
            P = textecombi::Joins(b.Texte(), P);
        }
    } else if (preposition != 0 && param.ctrl) {
        // The preposition is kept inside a collocatif, on a collocatif whose mother is its base,
        // and on a node with no part in a collocation. A node that holds the collocatif branch
        // goes without it.
        bool const mereEstBase = baseColloc && baseColloc == noeudMere;
        if (dansCollocatif || mereEstBase || (!estCollocatif && indexColloc == -1)) {
            UniChaine const prep(param.ctrl->DonnePreposition(int32_t(preposition)));
            if (!prep.EstVide())
                P = prep.Texte();
        }
    }
    // Far left pass.
    while (i > 0) {
        --i;
        std::u16string const t = texteFille(i, gauche);
        if (estC(i))
            C = t;
        else
            F = textecombi::JoinsApostrophe(t, F);
    }
    // Assembly.
    std::u16string S;
    // Joins from the last part to the first. An empty part vanishes: "a", empty and "b" give "b",
    // "b", then "a b" with a single space.
    auto chaine = [](std::initializer_list<std::u16string const *> parties) {
        std::u16string s;
        for (auto it = std::rbegin(parties); it != std::rend(parties); ++it)
            s = textecombi::Joins(**it, s);
        return s;
    };
    // A collocatif starts with its preposition and word, followed by the base branch if C holds
    // it; a node holding the collocatif branch puts that branch first. Otherwise the pieces keep
    // reading order, with the near left branches between prefix and word.
    if (tri && estCollocatif) {
        S = chaine({&P, &W, &C, &R, &E, &F});
    } else if (tri && indexColloc != -1) {
        S = chaine({&C, &W, &R, &F, &P, &E});
    } else {
        // An empty piece must stay untagged, since Joins would take an empty pair of tags for text
        // and put spaces around it.
        std::u16string const Pv = param.croisee && estBase && !P.empty() ? u"<v>" + P + u"</v>" : P;
        std::u16string const Wv = param.croisee && estBase && !W.empty() ? u"<v>" + W + u"</v>" : W;
        S = chaine({&F, &Pv, &E, &Wv, &R});
        if (accolade)
            S = u"{{" + S + u"}}";
        // Each node brackets its own subtree, so "le" and "noir" around "chien" give "[[le] chien
        // [noir]]".
        if (param.crochets)
            S = u"[" + S + u"]";
    }
    texte = UniChaine(S);
}

// Wraps texte in a link to the headword, or leaves it alone when the node's word is not among
// param.mots or wants no link. The attribute values are escaped, while texte goes in as it stands.
void ArbreCombi::CreeLienVedette(ParamTexteCombi const &param, UniChaine &texte) const
{
    if (!mot || param.mots.find(mot) == param.mots.end() || !mot->LienVedetteCombi())
        return;
    using textecombi::EchappeXML;
    std::u16string lien = u"<mot fragment=\"" + EchappeXML(mot->DonneFragmentEncoday(false).Texte())
                          + u"\" idMot=\"" + EchappeXML(mot->DonneClePrimaire(kClePrimaireMot).Texte())
                          + u"\" idMotFlexion=\""
                          + EchappeXML(mot->DonneClePrimaire(kClePrimaireFormeFlechie).Texte()) + u"\" numeroCombi=\""
                          + UniChaine(std::to_string(combi ? combi->noCombi : 0), UniChaine::kCodageUTF8).Texte()
                          + u"\">" + texte.Texte() + u"</mot>";
    texte = UniChaine(lien);
}

void ArbreCombi::DonneArbreCombiRec(CtrlCombi const *ctrl, int32_t profondeur, UniChaine &texte) const
{
    // Two spaces per level: a node at depth 2 is indented by four. The carriage return is written
    // before each daughter, so the dump never ends with an extra one.
    std::u16string ligne(size_t(2 * profondeur), u' ');
    if (mere) {
        AssistantCombi *assistant = ctrl ? ctrl->DonneAssistant() : nullptr;
        if (assistant)
            ligne += assistant->DonneNomRelation(mere->relation).Texte();
        if (preposition != 0 && ctrl)
            ligne += u" (" + UniChaine(ctrl->DonnePreposition(int32_t(preposition))).Texte() + u")";
        ligne += mere->position < 0 ? u" (G) - " : u" (D) - ";
    }
    texte += UniChaine(ligne);
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille()) {
            texte += UniChaine(u"\r");
            f->DonneArbreCombiRec(ctrl, profondeur + 1, texte);
        }
}

// ---- Combination texts ----

UniChaine Combi::DonneTexteCombi(ParamTexteCombi &param) const
{
    // This changes the caller's param, so after the call tri tells whether sort mode was really in
    // force.
    if (!param.groupe)
        param.tri = false;
    UniChaine texte;
    if (racine) {
        ArbreCombi *dernier = nullptr;
        uint8_t drapeau = 0;
        racine->DonneTexteCombiRec(param, texte, nullptr, nullptr, dernier, drapeau, true, false);
        param.drapeauResultat = drapeau;
    }
    // The combination's own preposition follows the whole tree, behind a plain space and outside
    // any brackets; the checking text goes without it.
    if (!param.verification && preposition != 0 && ctrl) {
        texte += UniChaine(u" ");
        texte += UniChaine(ctrl->DonnePreposition(preposition));
    }
    return texte;
}

UniChaine Combi::DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const
{
    // An empty text counts as not yet made. Once filled, the kept text is returned whatever mot is
    // passed.
    if (texteAffichage.EstVide()) {
        ParamTexteCombi param;
        param.ctrl = ctrl;
        param.mot = const_cast<MotResultatImpl *>(dynamic_cast<MotResultatImpl const *>(mot));
        texteAffichage = DonneTexteCombi(param);
    }
    return texteAffichage;
}

UniChaine Combi::DonneTexteCombiCroisee(InterfaceRovavo_MotResultat const *mot) const
{
    if (texteAffichage.EstVide()) {
        ParamTexteCombi param;
        param.ctrl = ctrl;
        param.mot = const_cast<MotResultatImpl *>(dynamic_cast<MotResultatImpl const *>(mot));
        param.croisee = true;
        texteAffichage = DonneTexteCombi(param);
    }
    return texteAffichage;
}

UniChaine Combi::DonneTexteCombiDev(bool crochets, uint8_t *drapeau, MotResultatImpl *mot) const
{
    ParamTexteCombi param;
    param.ctrl = ctrl;
    param.mot = mot;
    param.motDev = mot;
    param.crochets = crochets;
    // Built anew at each call, as brackets and word may differ; the root's flag comes back through
    // param.
    UniChaine const texte = DonneTexteCombi(param);
    if (drapeau)
        *drapeau = param.drapeauResultat;
    return texte;
}

UniChaine Combi::DonneTextePourVerifs() const
{
    ParamTexteCombi param;
    param.ctrl = ctrl;
    param.verification = true;
    return DonneTexteCombi(param);
}

UniChaine Combi::DonneTexteTri(MotResultatImpl *mot, GroupeCombi const *groupe) const
{
    // The kept text belongs to one group: made for group 3, it serves group 3 again and is rebuilt
    // for group 4. Without a group, a text already kept is returned as it is.
    if (texteTri.EstVide() || (groupe && groupe->noGroupe != groupeTexteTri)) {
        ParamTexteCombi param;
        param.ctrl = ctrl;
        param.mot = mot;
        param.groupe = groupe;
        param.tri = true;
        texteTri = DonneTexteCombi(param);
        if (groupe)
            groupeTexteTri = groupe->noGroupe;
    }
    return texteTri;
}

UniChaine Combi::DonneArbreCombi() const
{
    UniChaine texte;
    if (racine)
        racine->DonneArbreCombiRec(ctrl, 0, texte);
    return texte;
}
