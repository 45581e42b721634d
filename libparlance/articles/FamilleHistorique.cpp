// The etymological family of the history article: the compilation of the
// groups, the derivations under their direct parents, the group elements with
// their descendants, and the summaries.

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

using diacro::EtymologieMot;
using diacro::Langue;
using diacro::MotSimple;
using diacro::Parrain;
using diacro::Sens;
using H = XMLGenerateurHistoriqueImpl;

// Walks up the ascendants stop after this many steps: a chain longer than any
// real family, or a loop of a damaged file.
constexpr uint32_t kPasMaxAscendants = 1u << 16;

UniChaine U(nbk::ChaineN const &t)
{
    return UniChaine(std::u16string_view(t.Prete()));
}

UniChaine N(int64_t n)
{
    return UniChaine(std::to_string(n).c_str(), UniChaine::kCodageUTF8, -1);
}

// This is the entity written out in eight characters, not the character U+2060 itself, so it is
// found in text that already went through escaping.
UniChaine const kJoint(u"&#x2060;");

// An attribute value that has been through the raw-text escaping: what could
// still end the attribute or open markup is made an entity.
UniChaine Attribut(UniChaine const &texte)
{
    // The "&" is left alone: the text is already escaped, and escaping it again would turn "&amp;"
    // into "&amp;amp;". Brackets go through CopieChaineEchappay, then the quotation marks are
    // replaced.
    UniChaine t = H::CopieChaineEchappay(texte);
    t.Remplace(UniChaine(u"\""), UniChaine(u"&quot;"));
    return t;
}

// Appends to a text being written, without a string made for each bit of it.
void Ajoute(std::u16string &x, std::u16string_view morceau)
{
    x.append(morceau);
}

void AjouteN(std::u16string &x, int64_t n)
{
    // The longest 64-bit value, sign included, takes 20 characters, so to_chars has room in 24. It
    // writes no terminating zero, hence the copy up to the pointer it returns.
    char chiffres[24];
    auto const fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
    for (char const *c = chiffres; c != fin; ++c)
        x.push_back(char16_t(*c));
}

// Attribut, appended: the same entities in one pass.
void AjouteAttribut(std::u16string &x, std::u16string_view texte)
{
    // "&" falls in the default case and is copied as it stands, because the words reach this point
    // with their entities already formed.
    for (char16_t c : texte) {
        switch (c) {
        case u'<':
            x.append(u"&lt;");
            break;
        case u'>':
            x.append(u"&gt;");
            break;
        case u'"':
            x.append(u"&quot;");
            break;
        default:
            x.push_back(c);
        }
    }
}

void AjouteAttribut(std::u16string &x, nbk::ChaineN const &texte)
{
    AjouteAttribut(x, std::u16string_view(texte.Prete()));
}

void AjouteAttribut(std::u16string &x, UniChaine const &texte)
{
    AjouteAttribut(x, std::u16string_view(texte.Texte()));
}

UniChaine SansJoint(UniChaine t)
{
    t.Remplace(kJoint, UniChaine());
    return t;
}

bool EstDirect(Parrain const &p)
{
    // A parent is direct when it is neither linked nor intermediate; either flag alone is enough
    // to rule it out.
    return (p.drapeaux & (Parrain::kLie | Parrain::kIntermediaire)) == 0;
}


bool Contient(H::ListeMotsEtym const &liste, H::MotEtym const &mot)
{
    return std::find(liste.begin(), liste.end(), mot) != liste.end();
}

// How many times each text occurs among the words and their lower-level words:
// a word whose text is there more than once shows its category.
// How many words of a list, the lower-level ones counted, have the text; a
// short list is counted in place (most derivations hold a few words).
int CompteTexte(H::ListeMotsSimples const &mots, UniChaine const &texte)
{
    int n = 0;
    for (auto const &x : mots) {
        n += x.texte.Texte() == texte.Texte();
        for (auto const &inf : x.motsNiveauInf)
            n += inf.texte.Texte() == texte.Texte();
    }
    return n;
}

std::size_t NombreDeTextes(H::ListeMotsSimples const &mots)
{
    std::size_t n = 0;
    for (auto const &x : mots)
        n += 1 + x.motsNiveauInf.size();
    return n;
}

// Up to this many texts, each word is compared with the whole list, at most 16 times 16
// comparisons. Beyond that a table is built once by CompteTextes. Both ways must count the same
// words, top level and lower level, or the categories shown would depend on the size of the list.
constexpr std::size_t kComptesEnPlace = 16;

// Whether a simple word, or a word below one, is marked as the headword: the
// list writes the mark, and the header of the parent, written before the list,
// gives the place of the last one.
bool SimpleEstVedette(H::_typMotSimpleParentsEtymologique const &w, bool derivationEstVedette,
                      UniChaine const &graphie, int32_t noMotCourant)
{
    return !derivationEstVedette && (w.texte.Egal(graphie) || w.noMot == noMotCourant);
}

bool InferieurEstVedette(H::_typMotSimpleParentsEtymologique const &l, UniChaine const &graphie,
                         int32_t noMotCourant)
{
    // Unlike a simple word, a lower-level word is still marked when its derivation is the
    // headword. The counting pass and the writing pass share this test, so a change here affects
    // both.
    return l.texte == graphie || l.noMot == noMotCourant;
}

// The opening tag of a simple word or of a word below one, with its line end.
void OuvreMotSimple(std::u16string &x, std::u16string_view balise, H::_typMotSimpleParentsEtymologique const &w,
                    bool vrai, int numero, bool avecCategorie)
{
    // The element is left open: the caller writes its lists and then the closing tag. The category
    // attribute is present in both cases, but it is empty unless the caller asks for its value.
    x.push_back(u'<');
    Ajoute(x, balise);
    Ajoute(x, u" f_canon=\"");
    AjouteAttribut(x, w.texte);
    Ajoute(x, u"\" mot=\"");
    Ajoute(x, vrai ? u"vrai" : u"faux");
    Ajoute(x, u"\" numero=\"");
    AjouteN(x, numero);
    Ajoute(x, u"\" categorie=\"");
    if (avecCategorie)
        AjouteAttribut(x, w.categorie);
    Ajoute(x, u"\">\n");
}

std::unordered_map<std::u16string, int> CompteTextes(H::ListeMotsSimples const &mots)
{
    std::unordered_map<std::u16string, int> comptes;
    for (auto const &x : mots) {
        ++comptes[x.texte.Texte()];
        for (auto const &inf : x.motsNiveauInf)
            ++comptes[inf.texte.Texte()];
    }
    return comptes;
}

// Walks up the ascendants from mot to the first one estReponse takes (it may move
// the word it is given up itself), and remembers that answer for every word of the
// path: a word's answer is its ascendant's unless it answers itself. A word
// already in memo gives its remembered answer.
template <typename EstReponse>
H::MotEtym RemonteEnMemorisant(std::unordered_map<EtymologieMot const *, H::MotEtym> &memo, H::MotEtym const &mot,
                               EstReponse estReponse)
{
    // The words passed on the way are kept here until the answer is known. If c is under b and b
    // answers, both c and b are stored with b; a later walk from a word under c stops at c and
    // takes b from the memo.
    std::vector<EtymologieMot const *> chemin;
    H::MotEtym courant = mot;
    H::MotEtym reponse;
    // Nothing is stored during the walk, so a loop of ascendants is not noticed by the memo and
    // ends at the step limit. The answer is then empty, and it is remembered too, so the same
    // words do not cost the full walk again.
    for (uint32_t pas = 0; courant && pas < kPasMaxAscendants; ++pas) {
        auto connu = memo.find(courant.get());
        if (connu != memo.end()) {
            reponse = connu->second;
            break;
        }
        chemin.push_back(courant.get());
        // When the predicate refuses a word it must have moved courant to its ascendant, otherwise
        // the loop would test the same word until the limit.
        if (estReponse(courant)) {
            reponse = courant;
            break;
        }
    }
    for (auto const *m : chemin)
        memo[m] = reponse;
    return reponse;
}

H::MotEtym Ascendant(H::MotEtym const &mot)
{
    // The link upwards is weak: a word without ascendant, or whose ascendant has been released,
    // gives an empty pointer, which ends the walks.
    return mot ? mot->parent.lock() : H::MotEtym();
}

} // namespace

// ---- Construction ----

XMLGenerateurHistoriqueImpl::XMLGenerateurHistoriqueImpl(ContextePerso const *contexte,
                                                         MotHomographePourLien const &vedette,
                                                         VerificationMot verif,
                                                         nbk::ListeC<diacro::GroupeEtymologique> const &groupes)
    : contextePerso(contexte), verification(std::move(verif))
{
    PrendsVedetteEtGroupes(vedette, false, groupes);
}

XMLGenerateurHistoriqueImpl::XMLGenerateurHistoriqueImpl(XMLGenerateurHistoriqueImpl const &autre)
    : XMLGenerateurOuvrage(autre), XMLGenerateurHistorique(autre), XMLGenerateurOuvrageImpl(autre)
{
    CopieHistorique(autre);
}

XMLGenerateurHistoriqueImpl &XMLGenerateurHistoriqueImpl::operator=(XMLGenerateurHistoriqueImpl const &autre)
{
    // Assigning an object to itself must stop here, because DelieMots would empty the very groups
    // that are about to be copied.
    if (this == &autre)
        return *this;
    XMLGenerateurOuvrageImpl::operator=(autre);
    // The old words are unlinked before the copy, since CopieProfonde appends to tousLesMots and
    // would otherwise mix the new words with the old ones.
    DelieMots();
    CopieHistorique(autre);
    return *this;
}

void XMLGenerateurHistoriqueImpl::PrendsVedetteEtGroupes(MotHomographePourLien const &vedette, bool censure,
                                                         nbk::ListeC<diacro::GroupeEtymologique> const &groupes)
{
    MetsVedette(vedette, censure);
    // The language, spelling and number of the headword must be set before the compilation at the
    // end, which reads them to choose the separators, mark the words and compute the positions.
    langueVedette = vedette.DonneLangue();
    graphieVedette = vedette.Graphie();
    noMotVedette = vedette.NoMot();
    textesEtymons.reserve(16);
    significationsEtymons.rehash(113);
    significationsEtymons.max_load_factor(0.8f);
    // The compilation flattens the descendants of the words and replaces their forms by escaped
    // text. It works on copies, so the words the caller passed keep their own links and forms.
    groupesEtymologiques = CopieProfonde(groupes, &tousLesMots);
    CompileListeGroupeParentsEtymologiques();
}

// Takes over the results already compiled, without compiling again. What is plain data is
// assigned; what points to a word has to be redirected to the copy of that word, through the table
// filled by CopieProfonde.
void XMLGenerateurHistoriqueImpl::CopieHistorique(XMLGenerateurHistoriqueImpl const &autre)
{
    etymologie = autre.etymologie ? std::make_unique<XMLGenerateurEtymologieImpl>(*autre.etymologie) : nullptr;
    infoHistorique = autre.infoHistorique;
    remarqueEtymologique = autre.remarqueEtymologique;
    nb = autre.nb;
    raisonVide = autre.raisonVide;
    contextePerso = autre.contextePerso;
    verification = autre.verification;
    langueVedette = autre.langueVedette;
    graphieVedette = autre.graphieVedette;
    noMotVedette = autre.noMotVedette;
    noMotCourant = autre.noMotCourant;
    // Maps each word of the other object to its copy here. It must be filled before the traces,
    // the prepared words and the memos are translated below.
    CorrespondanceMots copies;
    groupesEtymologiques = CopieProfonde(autre.groupesEtymologiques, &tousLesMots, &copies);
    xmlFamille = autre.xmlFamille;
    compteurGroupe = autre.compteurGroupe;
    groupeSurligne = autre.groupeSurligne;
    textesEtymons = autre.textesEtymons;
    indexTextesEtymons = autre.indexTextesEtymons;
    significationsEtymons = autre.significationsEtymons;
    motsAffiches = autre.motsAffiches;
    premierNiveau = autre.premierNiveau;
    vedetteTrouvee = autre.vedetteTrouvee;

    // What named one of autre's words names its copy here; a word the copy does
    // not hold is not named at all.
    auto copieDe = [&copies](MotEtym const &m) -> MotEtym {
        if (!m)
            return m;
        auto const c = copies.find(m.get());
        return c == copies.end() ? MotEtym() : c->second;
    };
    traces = autre.traces;
    for (auto &t : traces)
        t.derivation = copieDe(t.derivation);
    prepares.clear();
    // The copied words already carry escaped forms. Keeping them marked as prepared stops
    // PrepareMotPourAffichage from escaping them a second time.
    for (EtymologieMot const *m : autre.prepares) {
        auto const c = copies.find(m);
        if (c != copies.end())
            prepares.insert(c->second.get());
    }
    // The remembered walks hold for the derivation memoD only.
    auto const d = copies.find(autre.memoD);
    // If the derivation of the memos has no copy, memoD becomes null and both memos are left
    // empty; they are then filled again on demand.
    memoD = d == copies.end() ? nullptr : d->second.get();
    auto copieMemo = [&](CorrespondanceMots const &source, CorrespondanceMots &cible) {
        cible.clear();
        if (!memoD)
            return;
        // An entry whose word has no copy is left out. An empty answer stays empty, which still
        // means that the walk found nothing.
        for (auto const &[cle, valeur] : source) {
            auto const c = copies.find(cle);
            if (c != copies.end())
                cible.emplace(c->second.get(), copieDe(valeur));
        }
    };
    copieMemo(autre.memoAvecParrains, memoAvecParrains);
    copieMemo(autre.memoNonDerivation, memoNonDerivation);
}

void XMLGenerateurHistoriqueImpl::DelieMots()
{
    // The words own what derives from them: a damaged family may loop, and a long
    // chain would be released one nested call per word. Unlinking every word
    // first releases them one by one.
    groupesEtymologiques.Vide();
    // tousLesMots owns a share of each copied word, so clearing a list of descendants frees no
    // word while this loop is running.
    for (auto &m : tousLesMots)
        m->descendants.Vide();
    tousLesMots.clear();
}

XMLGenerateurHistoriqueImpl::~XMLGenerateurHistoriqueImpl()
{
    DelieMots();
}

UniChaine XMLGenerateurHistoriqueImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"historique");
}

UniChaine XMLGenerateurHistoriqueImpl::CopieChaineEchappay(UniChaine const &texte)
{
    if (texte.EstVide())
        return texte;
    return EchappeChevrons(texte);
}

nbk::ListeC<diacro::GroupeEtymologique>
XMLGenerateurHistoriqueImpl::CopieProfonde(nbk::ListeC<diacro::GroupeEtymologique> const &groupes,
                                          std::vector<MotEtym> *mots, CorrespondanceMots *correspondances)
{
    // The caller's table is used when it wants to translate its own pointers afterwards; otherwise
    // the table lives for this call.
    CorrespondanceMots locales;
    CorrespondanceMots &copies = correspondances ? *correspondances : locales;
    std::vector<std::pair<EtymologieMot const *, EtymologieMot *>> aFaire;
    auto copie = [&](MotEtym const &source) -> MotEtym {
        if (!source)
            return source;
        // A word reached by several paths gets one copy, so shared words stay shared. The copy is
        // entered in the table before its links are followed, which lets a loop of the source end
        // here as a loop of the copy.
        auto trouve = copies.find(source.get());
        if (trouve != copies.end())
            return trouve->second;
        // At this moment the copy still has the descendants and the ascendant of the source; the
        // queue below replaces both, so each new word must be queued.
        auto nouveau = std::make_shared<EtymologieMot>(*source);
        copies.emplace(source.get(), nouveau);
        if (mots)
            mots->push_back(nouveau);
        aFaire.emplace_back(source.get(), nouveau.get());
        return nouveau;
    };
    nbk::ListeC<diacro::GroupeEtymologique> resultat;
    for (auto const &g : groupes) {
        diacro::GroupeEtymologique ng;
        for (auto const &s : g.sousGroupes) {
            diacro::SousGroupeEtymologique ns;
            ns.parrains = s.parrains;
            for (auto const &m : s.mots)
                ns.mots.Ajoute(copie(m));
            ng.sousGroupes.Ajoute(std::move(ns));
        }
        resultat.Ajoute(std::move(ng));
    }
    // Breadth first over descendants and ascendants, so that a deep chain takes
    // no stack; each word is copied once.
    for (std::size_t i = 0; i < aFaire.size(); ++i) {
        // The calls to copie below append to aFaire, which may move its elements. The two pointers
        // are therefore read out first, and the loop goes by index rather than by iterator.
        EtymologieMot const *source = aFaire[i].first;
        EtymologieMot *cible = aFaire[i].second;
        nbk::ListeC<MotEtym> descendants;
        for (auto const &d : source->descendants)
            descendants.Ajoute(copie(d));
        cible->descendants = std::move(descendants);
        // The parent link does not own. An ascendant reached by this link alone is kept alive by
        // mots; without that list it would go when the local table is destroyed.
        cible->parent = copie(source->parent.lock());
    }
    return resultat;
}

UniChaine XMLGenerateurHistoriqueImpl::Localise(char const *texte) const
{
    // Without a personal context the source text itself is returned, so the separators come out as
    // "OU" and "ET".
    if (!contextePerso)
        return UniChaine(texte, UniChaine::kCodageUTF8, -1);
    return static_cast<UniChaine>(Localiser(*contextePerso, langueVedette, ChaineLocalisable(texte, "", "LingL")));
}

bool XMLGenerateurHistoriqueImpl::EstAdmis(int32_t noMot) const
{
    // When no verification function was given, every word is admitted.
    return !verification || verification(noMot);
}

// ---- Compilation ----

void XMLGenerateurHistoriqueImpl::CompileListeGroupeParentsEtymologiques()
{
    if (graphieVedette.EstVide() || groupesEtymologiques.EstVide())
        return;
    // Each group is compiled, written to XML and compared with the groups kept so far. The
    // comparison is on the finished text, so two groups built from different data count as the
    // same when they would be shown alike.
    compteurGroupe = 0;
    std::vector<UniChaine> gardes;
    for (auto &groupe : groupesEtymologiques) {
        // Writing a group adds its words to compteurGroupe before it is known whether the group is
        // kept, hence the value saved here and put back for a group that is dropped.
        uint64_t const compteur = compteurGroupe;
        typGroupeParentsEtymo t = CompileGroupeParentEtymologique(groupe);
        UniChaine x = AfficherUnGroupeParentHtml(t);
        if (t.sousGroupes.empty() || std::find(gardes.begin(), gardes.end(), x) != gardes.end()) {
            compteurGroupe = compteur;
            continue;
        }
        xmlFamille += x;
        gardes.push_back(std::move(x));
    }
}

// Gathers the sub-groups by direct parent. A parent not seen before stays with the sub-group being
// built, c; one already present sends the words to the sub-group that has it; one that was present
// as a linked parent makes c the first sub-group. Words left without a parent go to the first
// sub-group.
XMLGenerateurHistoriqueImpl::typGroupeParentsEtymo
XMLGenerateurHistoriqueImpl::CompileGroupeParentEtymologique(diacro::GroupeEtymologique &groupe)
{
    typGroupeParentsEtymo r;
    FormesParrains formes;
    // Counts the canonical forms of the parents held in r, for PositionParrains. It must be called
    // for each sub-group added to r, or a form that is there would be reported as absent.
    auto const compte = [&formes](_typSousGroupeParentsEtymo const &sg) {
        for (auto const &p : sg.parrains)
            ++formes[DonneFCanonEtymon(p).Texte()];
    };
    uint64_t k = 0;
    for (auto &s : groupe.sousGroupes) {
        EnleverEtymonsInfluences(s);
        _typSousGroupeParentsEtymo c;
        bool fusionne = false;
        for (auto const &p : s.parrains) {
            // This is more than a lookup: it can remove a linked parent from r. It runs before the
            // test for a direct parent, so it also has that effect for a linked or intermediate p.
            int const a = PositionParrains(p, r, &formes);
            if (!EstDirect(p)) {
                // A linked or intermediate parent is kept unless the same sub-group has a twin of
                // it that is not intermediate, with the same form and languages.
                if (VerifierProchainsDiffDeHyper(s.parrains, p))
                    c.parrains.push_back(p);
                continue;
            }
            if (a == -1) {
                c.parrains.push_back(p);
                CompleteDerivation(-1, r, k, s, c, false);
                continue;
            }
            fusionne = true;
            // The linked parent has just been removed from r, and the direct one takes its place
            // in c. The words must be added to c before the insertion, because r receives a copy
            // of c.
            if (a == -2) {
                c.parrains.push_back(p);
                CompleteDerivation(-2, r, k, s, c, false);
                r.sousGroupes.insert(r.sousGroupes.begin(), c);
                compte(c);
            } else {
                CompleteDerivation(a, r, k, s, c, false);
            }
        }
        if (!fusionne) {
            r.sousGroupes.push_back(c);
            compte(c);
        }
        // The sub-group had no parent, or had influences alone, which were removed above. As
        // nothing was merged, c has just been added, so r has a first sub-group to receive the
        // words.
        if (s.parrains.EstVide() && !s.mots.EstVide())
            CompleteDerivation(-1, r, k, s, c, true);
        ++k;
    }
    VerifierGroupeParentsEtym(r);
    return r;
}

// Returns the index of the sub-group that holds an equal parent, -1 when there is none, or -2 when
// the equal parent was a linked one, which is then removed. Equal means the same canonical form
// and the same first language; intermediate parents are passed over.
int XMLGenerateurHistoriqueImpl::PositionParrains(Parrain const &parrain, typGroupeParentsEtymo &resultat,
                                                  FormesParrains *formes)
{
    // A parent without language matches none; its form is computed once for
    // the whole walk.
    if (parrain.langues.EstVide())
        return -1;
    UniChaine const forme = DonneFCanonEtymon(parrain);
    if (formes) {
        // The count includes intermediate parents, so a positive number proves nothing and the
        // search goes on; zero or a missing form settles the answer without a walk.
        auto const f = formes->find(forme.Texte());
        if (f == formes->end() || f->second == 0)
            return -1;
    }
    nbk::ChaineN const &langue = parrain.langues.Premier().nomLong;
    for (std::size_t j = 0; j < resultat.sousGroupes.size(); ++j) {
        auto &parrains = resultat.sousGroupes[j].parrains;
        for (std::size_t q = 0; q < parrains.size(); ++q) {
            Parrain const &autre = parrains[q];
            if (autre.drapeaux & Parrain::kIntermediaire)
                continue;
            if (autre.langues.EstVide() || !autre.langues.Premier().nomLong.Egal(langue, nbk::ChaineN::kMalgrayRien) ||
                !DonneFCanonEtymon(autre).Egal(forme))
                continue;
            if (parrains[q].drapeaux & Parrain::kLie) {
                // The count must follow the removal, otherwise later searches for this form would
                // walk the list in vain. The function returns at once, so the indexes of the loops
                // are not used after the erasure.
                parrains.erase(parrains.begin() + std::ptrdiff_t(q));
                if (formes)
                    --(*formes)[forme.Texte()];
                return -2;
            }
            return int(j);
        }
    }
    return -1;
}

void XMLGenerateurHistoriqueImpl::EnleverEtymonsInfluences(diacro::SousGroupeEtymologique &sousGroupe)
{
    // This runs before the parents are examined, so a sub-group with influences alone is treated
    // as one without parents.
    nbk::ListeC<Parrain> gardes;
    for (auto const &p : sousGroupe.parrains)
        if (!p.EstInfluence())
            gardes.Ajoute(p);
    sousGroupe.parrains = std::move(gardes);
}

// Returns false when the list holds another parent, not intermediate, with the same form and the
// same languages in the same order. A parent equal to the one given is taken for itself and
// skipped.
bool XMLGenerateurHistoriqueImpl::VerifierProchainsDiffDeHyper(nbk::ListeC<Parrain> const &liste,
                                                               Parrain const &parrain)
{
    UniChaine const forme = DonneFCanonEtymon(parrain);
    for (auto const &n : liste) {
        if ((n == parrain) || (n.drapeaux & Parrain::kIntermediaire))
            continue;
        // The equal number of languages is checked here because the loop below advances the
        // iterator of n for each language of parrain without testing its end.
        if (!DonneFCanonEtymon(n).Egal(forme) || n.langues.Taille() != parrain.langues.Taille())
            continue;
        bool memes = true;
        auto itN = n.langues.begin();
        for (auto const &l : parrain.langues) {
            if (itN->noLangue != l.noLangue || itN->noArticle != l.noArticle) {
                memes = false;
                break;
            }
            ++itN;
        }
        if (memes)
            return false;
    }
    return true;
}

// Flattens the descendants of each word of the sub-group into one list, then chooses the sub-group
// that receives the word. It runs once for each direct parent, so the same words may come back;
// the set of words already listed keeps the flattened list free of duplicates.
void XMLGenerateurHistoriqueImpl::CompleteDerivation(int position, typGroupeParentsEtymo &r, uint64_t k,
                                                     diacro::SousGroupeEtymologique s,
                                                     _typSousGroupeParentsEtymo &c, bool force)
{
    uint64_t i = 0;
    for (auto const &d : s.mots) {
        ++i;
        if (!d)
            continue;
        ListeMotsEtym f;
        std::unordered_set<EtymologieMot const *> dansF;
        for (auto const &g : d->descendants) {
            // A word that is not admitted is passed over together with everything below it.
            if (!g || !EstAdmis(int32_t(g->noMot)))
                continue;
            if (dansF.insert(g.get()).second)
                f.push_back(g);
            TousLesDescendantAvec(ListeMotsEtym(g->descendants.begin(), g->descendants.end()), f, dansF);
        }
        // A damaged file may list a word among its own descendants.
        f.erase(std::remove(f.begin(), f.end(), d), f.end());
        nbk::ListeC<MotEtym> aplatie;
        for (auto const &m : f)
            aplatie.Ajoute(m);
        // From here on the list holds descendants of all levels, not just the next one. The true
        // level of a word can then be read from its parent link alone, which the later walks
        // upwards depend on.
        d->descendants = std::move(aplatie);
        // The weight is the word itself plus its descendants; VerifierGroupeParentsEtym reads the
        // total.
        uint64_t const poids = d->descendants.Taille() + 1;
        // In a sub-group after the first, the second and later words go to the front sub-group,
        // unless a linked parent was replaced. With k = 1, position = -1 and two words, the first
        // goes to c and the second to the front of r.
        if (((i > 1 && k > 0 && position != -2) || force) && !r.sousGroupes.empty()) {
            r.sousGroupes.front().descendants.push_back(d);
            r.sousGroupes.front().nbMotsTotal += poids;
        } else if (position == -1 || position == -2 || r.sousGroupes.empty()) {
            // Two new direct parents in one sub-group lead here twice with the same words, which
            // must be listed and weighed once.
            if (!Contient(c.descendants, d)) {
                c.descendants.push_back(d);
                c.nbMotsTotal += poids;
            }
        } else if (std::size_t(position) < r.sousGroupes.size()) {
            r.sousGroupes[std::size_t(position)].descendants.push_back(d);
            r.sousGroupes[std::size_t(position)].nbMotsTotal += poids;
        }
    }
}

void XMLGenerateurHistoriqueImpl::TousLesDescendant(ListeMotsEtym const &source, ListeMotsEtym &resultat)
{
    // The words already in the result are marked first, so the walk neither repeats them nor goes
    // below them.
    std::unordered_set<EtymologieMot const *> presents;
    for (auto const &m : resultat)
        presents.insert(m.get());
    TousLesDescendantAvec(source, resultat, presents);
}

void XMLGenerateurHistoriqueImpl::TousLesDescendantAvec(ListeMotsEtym const &source, ListeMotsEtym &resultat,
                                                        std::unordered_set<EtymologieMot const *> &presents)
{
    // Depth first, in order, on an explicit stack: a word already listed is not
    // walked again, which also ends a loop.
    std::vector<std::pair<ListeMotsEtym, std::size_t>> pile;
    pile.emplace_back(source, 0);
    while (!pile.empty()) {
        auto &haut = pile.back();
        if (haut.second >= haut.first.size()) {
            pile.pop_back();
            continue;
        }
        // The word is copied and the position advanced before anything is pushed: a push may move
        // the stack, after which haut no longer refers to a valid element.
        MotEtym w = haut.first[haut.second++];
        if (!w || !EstAdmis(int32_t(w->noMot)) || !presents.insert(w.get()).second)
            continue;
        resultat.push_back(w);
        // Beyond this depth a word is still listed, but what derives from it is not visited, which
        // bounds the stack.
        if (!w->descendants.EstVide() && pile.size() < kProfondeurMax * 64)
            pile.emplace_back(ListeMotsEtym(w->descendants.begin(), w->descendants.end()), 0);
    }
}

void XMLGenerateurHistoriqueImpl::VerifierGroupeParentsEtym(typGroupeParentsEtymo &r)
{
    // A lone sub-group with fewer than two words is not a family. Emptying the list makes
    // CompileListeGroupeParentsEtymologiques drop the group.
    if (r.sousGroupes.size() == 1 && r.sousGroupes.front().nbMotsTotal < 2)
        r.sousGroupes.clear();
}

bool XMLGenerateurHistoriqueImpl::ExisteParrainDirectDsSousGroupe(std::vector<Parrain> const &liste)
{
    return std::any_of(liste.begin(), liste.end(), EstDirect);
}

bool XMLGenerateurHistoriqueImpl::AMemeParrainDirect(Parrain const &parrain, std::vector<Parrain> const &liste)
{
    UniChaine const forme = DonneFCanonEtymon(parrain);
    for (auto const &p : liste)
        if (!(p == parrain) && (p.drapeaux & Parrain::kIntermediaire) && DonneFCanonEtymon(p).Egal(forme))
            return true;
    return false;
}

void XMLGenerateurHistoriqueImpl::AjouteDansTableEtymonSens(_typSousEtym &e)
{
    // A text keeps the index it got when first seen: "a", "b", "a" give 0, 1, 0. The index is the
    // position of the text in textesEtymons, so an insertion or removal there would break the ids.
    // The first meaning met for a text is the one kept.
    auto const [it, nouveau] = indexTextesEtymons.try_emplace(e.texte.Texte(), int32_t(textesEtymons.size()));
    int32_t const index = it->second;
    if (nouveau)
        textesEtymons.push_back(e.texte);
    significationsEtymons.try_emplace(index, e.signification);
    e.id = index;
}

UniChaine XMLGenerateurHistoriqueImpl::RetourneTypeSeparationParrain(Parrain const &parrain) const
{
    return Localise(parrain.typeCoordination == 1 ? "OU" : "ET");
}

// ---- Derivations and positions ----

int XMLGenerateurHistoriqueImpl::ParrainsExisteDansPosition(ListeParrains const &liste, Parrain const &parrain)
{
    // Entries are told apart by canonical form alone; the language plays no part. The form stored
    // in the entry is used when there is one, which saves computing it at each comparison.
    UniChaine const forme = DonneFCanonEtymon(parrain);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        UniChaine const &sienne = liste[i].forme.EstVide() ? DonneFCanonEtymon(liste[i].parrain) : liste[i].forme;
        if (sienne.Egal(forme))
            return int(i);
    }
    return -1;
}

int XMLGenerateurHistoriqueImpl::DerivExisteDansPosition(ListeDerivations const &derivations, int32_t noMot)
{
    for (std::size_t i = 0; i < derivations.size(); ++i)
        if (derivations[i].mot && int32_t(derivations[i].mot->noMot) == noMot)
            return int(i);
    return -1;
}

int XMLGenerateurHistoriqueImpl::MotSimpleParentsEtymExisteDansPosition(MotEtym const &mot,
                                                                        ListeMotsSimples const &mots)
{
    if (!mot)
        return -1;
    // The words of the top level are searched, not those below them, so the index returned can be
    // passed to FusionneOuAjoute as the place to attach a lower-level word.
    for (std::size_t i = 0; i < mots.size(); ++i)
        if (mots[i].noMot == int32_t(mot->noMot))
            return int(i);
    return -1;
}

int XMLGenerateurHistoriqueImpl::PositionDerivationSousEtym(MotEtym const &mot, ListeDerivations const &derivations)
{
    for (std::size_t i = 0; i < derivations.size(); ++i) {
        MotEtym const &d = derivations[i].mot;
        if (!d)
            continue;
        // The admitted descendants of the derivation are gathered again for each call, then
        // searched by pointer: a different word object with the same number does not match.
        ListeMotsEtym admis;
        std::unordered_set<EtymologieMot const *> vus;
        for (auto const &g : d->descendants) {
            if (!g || !EstAdmis(int32_t(g->noMot)))
                continue;
            if (vus.insert(g.get()).second)
                admis.push_back(g);
            TousLesDescendantAvec(ListeMotsEtym(g->descendants.begin(), g->descendants.end()), admis, vus);
        }
        if (Contient(admis, mot))
            return int(i);
    }
    return -1;
}

XMLGenerateurHistoriqueImpl::_typDerivationEtSesDescendants
XMLGenerateurHistoriqueImpl::CreerUneDerivation(MotEtym const &mot)
{
    _typDerivationEtSesDescendants d;
    if (mot) {
        d.fragment = mot->fragment;
        d.idMot = mot->idMot;
        d.idMotFlexion = mot->idMotFlexion;
    }
    d.mot = mot;
    return d;
}

XMLGenerateurHistoriqueImpl::_typMotSimpleParentsEtymologique
XMLGenerateurHistoriqueImpl::RetourneMotSimpleParentsEtymologique(MotEtym const &mot, MotEtym const &)
{
    // The lists of priorities, fragments and ids start with one value each, taken from the word;
    // they grow when MotExiste merges words of the same text.
    _typMotSimpleParentsEtymologique w;
    if (!mot)
        return w;
    w.texte = U(mot->forme);
    w.categorie = U(mot->categorie);
    w.noMot = int32_t(mot->noMot);
    w.priorites.push_back(mot->rang);
    w.fragments.push_back(mot->fragment);
    w.idMots.push_back(mot->idMot);
    w.idMotsFlexions.push_back(mot->idMotFlexion);
    return w;
}

XMLGenerateurHistoriqueImpl::_typDerivationEtSesDescendants
XMLGenerateurHistoriqueImpl::CreerUneDerivationEtDescendant(MotEtym const &derivation, MotEtym const &mot)
{
    _typDerivationEtSesDescendants d = CreerUneDerivation(derivation);
    d.motsSimples.push_back(RetourneMotSimpleParentsEtymologique(mot, derivation));
    return d;
}

// Merges w into the first word of the same text, at either level, and returns true. When no text
// matches it returns false and leaves the list as it was, so the caller has to add the word.
bool XMLGenerateurHistoriqueImpl::MotExiste(ListeMotsSimples &mots, _typMotSimpleParentsEtymologique w)
{
    auto fusionne = [&w](_typMotSimpleParentsEtymologique &x) {
        if (!x.texte.Egal(w.texte))
            return false;
        // The fragment decides whether w brings a new occurrence. The ids are added together with
        // it, so a fragment already known adds no ids; the priorities are compared one by one in
        // every case.
        if (!w.fragments.empty() &&
            std::find(x.fragments.begin(), x.fragments.end(), w.fragments.front()) == x.fragments.end()) {
            x.fragments.push_back(w.fragments.front());
            if (!w.idMots.empty())
                x.idMots.push_back(w.idMots.front());
            if (!w.idMotsFlexions.empty())
                x.idMotsFlexions.push_back(w.idMotsFlexions.front());
        }
        for (uint32_t p : w.priorites)
            if (std::find(x.priorites.begin(), x.priorites.end(), p) == x.priorites.end())
                x.priorites.push_back(p);
        return true;
    };
    for (auto &x : mots) {
        if (fusionne(x))
            return true;
        for (auto &inf : x.motsNiveauInf)
            if (fusionne(inf))
                return true;
    }
    return false;
}

bool XMLGenerateurHistoriqueImpl::TrouverLesMotsDejaPresents(ListeMotsSimples const &mots,
                                                            _typMotSimpleParentsEtymologique const &w)
{
    int n = 0;
    for (auto const &x : mots) {
        n += x.texte.Egal(w.texte);
        for (auto const &inf : x.motsNiveauInf)
            n += inf.texte.Egal(w.texte);
        if (n > 1)
            return true;
    }
    return false;
}

void XMLGenerateurHistoriqueImpl::TrierLesDerivationsParNombreDeMots(ListeDerivations &derivations)
{
    // A selection sort on purpose: its swaps decide the order of derivations with
    // as many words, which the pages have always shown that way. The same swaps
    // are found without rescanning the rest of the list at each place: the
    // positions still to place are kept by number of words, so that the first
    // one of the largest number is at hand (a family of thousands of
    // derivations would otherwise cost millions of comparisons).
    std::size_t const n = derivations.size();
    if (n < 2)
        return;
    // Holds the positions from i onwards, by number of words, largest first and lowest position
    // first within a number. With A and B of one word and C of two, C changes places with A and
    // the result is C, B, A: equal sizes do not keep their order.
    std::map<std::size_t, std::set<std::size_t>, std::greater<>> parTaille;
    std::vector<std::size_t> tailles(n);
    for (std::size_t i = 0; i < n; ++i) {
        tailles[i] = derivations[i].motsSimples.size();
        parTaille[tailles[i]].insert(i);
    }
    std::vector<std::size_t> ordre(n);
    for (std::size_t i = 0; i < n; ++i)
        ordre[i] = i;
    for (std::size_t i = 0; i < n; ++i) {
        auto plusGrande = parTaille.begin();
        std::size_t const meilleur = *plusGrande->second.begin();
        plusGrande->second.erase(plusGrande->second.begin());
        if (meilleur != i) {
            // The one at i goes where the best one stood.
            auto &siens = parTaille[tailles[i]];
            // The displaced derivation now stands at meilleur, so its entry, its size and its
            // place in ordre have to move together. The set may be the one meilleur was just taken
            // from.
            siens.erase(i);
            siens.insert(meilleur);
            std::swap(tailles[i], tailles[meilleur]);
            std::swap(ordre[i], ordre[meilleur]);
        }
        // This test comes after the exchange, which may have put a position back in the set. An
        // emptied set must go, because the next turn reads the first element of the first set.
        if (plusGrande->second.empty())
            parTaille.erase(plusGrande);
    }
    ListeDerivations triees;
    triees.reserve(n);
    // The derivations themselves are moved once, at the end; until then the exchanges concern
    // positions only.
    for (std::size_t i : ordre)
        triees.push_back(std::move(derivations[i]));
    derivations = std::move(triees);
}

XMLGenerateurHistoriqueImpl::MotEtym XMLGenerateurHistoriqueImpl::RetourneDerivationDeDescendantSousEtymon(MotEtym const &mot)
{
    // The search starts with the word itself, so a word that has parents of its own is its own
    // derivation. The result is empty if no word on the way up has any, or if the limit is
    // reached.
    MotEtym courant = mot;
    for (uint32_t pas = 0; courant && pas < kPasMaxAscendants; ++pas) {
        if (!courant->parrains.EstVide())
            return courant;
        courant = Ascendant(courant);
    }
    return MotEtym();
}

XMLGenerateurHistoriqueImpl::MotEtym
XMLGenerateurHistoriqueImpl::RetournePremierAscendantAvecParrainsNonDerivation(MotEtym const &mot,
                                                                              MotEtym const &derivation)
{
    MotEtym courant = mot;
    for (uint32_t pas = 0; courant && pas < kPasMaxAscendants; ++pas) {
        // The walk stops at the derivation even if it has no parents, so the result may be the
        // derivation itself; callers have to check for that.
        if (!courant->parrains.EstVide() || courant == derivation)
            return courant;
        courant = Ascendant(courant);
    }
    return MotEtym();
}

XMLGenerateurHistoriqueImpl::MotEtym
XMLGenerateurHistoriqueImpl::RetournePremierAscendantNonDerivation(MotEtym const &mot, MotEtym const &derivation)
{
    MotEtym courant = mot;
    for (uint32_t pas = 0; courant && pas < kPasMaxAscendants; ++pas) {
        // The answer is the word just below the derivation, possibly mot itself. With b under a
        // and a under the derivation, starting from b gives a. If the derivation is not among the
        // ascendants, the walk runs out and the result is empty.
        MotEtym a = Ascendant(courant);
        if (a == derivation)
            return courant;
        courant = a;
    }
    return MotEtym();
}

void XMLGenerateurHistoriqueImpl::AjouterSeulementUneDerivationDansMaListeParrains(ListeParrains &liste,
                                                                                   Parrain const &parrain,
                                                                                   MotEtym const &derivation)
{
    _typDerivationEtSesDescendants d = CreerUneDerivation(derivation);
    int const e = ParrainsExisteDansPosition(liste, parrain);
    if (e < 0) {
        // The canonical form is stored with the entry for later comparisons. DonneSousEtymons also
        // records the texts of the parent in the table of ids.
        typParrainParentsEtymologique nouveau{parrain, {}, DonneSousEtymons(parrain), {}, DonneFCanonEtymon(parrain)};
        nouveau.derivations.push_back(std::move(d));
        liste.push_back(std::move(nouveau));
        return;
    }
    auto &entree = liste[std::size_t(e)];
    // A derivation is recognised by its word number, so a word listed twice under one parent is
    // entered once. The word must not be null here, as its number is read.
    if (TrouveDerivation(entree, int32_t(derivation->noMot)) < 0)
        AjouteDerivation(entree, std::move(d));
}

void XMLGenerateurHistoriqueImpl::AjouteUneDerivationAvecDescendantsDansMaListeParrains(ListeParrains &liste,
                                                                                       Parrain const &parrain,
                                                                                       MotEtym const &c,
                                                                                       MotEtym const &d)
{
    // Places c under the derivation d of this parent, creating the parent or the derivation if
    // needed. The display has two levels: a direct child of d is a simple word, and anything
    // deeper goes below the simple word it descends from.
    int const e = ParrainsExisteDansPosition(liste, parrain);
    if (e < 0) {
        typParrainParentsEtymologique nouveau{parrain, {}, DonneSousEtymons(parrain), {}, DonneFCanonEtymon(parrain)};
        nouveau.derivations.push_back(CreerUneDerivationEtDescendant(d, c));
        liste.push_back(std::move(nouveau));
        return;
    }
    auto &entree = liste[std::size_t(e)];
    int const j = d ? TrouveDerivation(entree, int32_t(d->noMot)) : -1;
    if (j < 0) {
        AjouteDerivation(entree, CreerUneDerivationEtDescendant(d, c));
        return;
    }
    auto &derivation = entree.derivations[std::size_t(j)];
    _typMotSimpleParentsEtymologique w = RetourneMotSimpleParentsEtymologique(c, d);
    if (Ascendant(c) == d) {
        FusionneOuAjoute(derivation, -1, std::move(w));
        return;
    }
    // With c under b, b under a and a under d, both b and c are attached to a. This needs a to be
    // in the list already, which the flattened order favours by giving ascendants first. When a
    // has no entry at the top level, the word is not shown here.
    MotEtym const a = AscendantNonDerivationMemorise(c, d);
    int const k = MotSimpleParentsEtymExisteDansPosition(a, derivation.motsSimples);
    if (k >= 0)
        FusionneOuAjoute(derivation, k, std::move(w));
}

void XMLGenerateurHistoriqueImpl::AjouteDescendantDansListeParrainsSousEtym(ListeParrains &liste,
                                                                           Parrain const &parrain,
                                                                           MotEtym const &c)
{
    int const e = ParrainsExisteDansPosition(liste, parrain);
    // A word with parents of its own opens a derivation under this parent; a word without any is a
    // member of the derivation above it.
    bool const aParrains = !c->parrains.EstVide();
    if (e < 0) {
        typParrainParentsEtymologique nouveau{parrain, {}, DonneSousEtymons(parrain), {}, DonneFCanonEtymon(parrain)};
        if (aParrains) {
            nouveau.derivations.push_back(CreerUneDerivation(c));
        } else {
            // The derivation is the nearest ascendant that has parents, and c is placed directly
            // under it, even when other words stand between them.
            nouveau.derivations.push_back(CreerUneDerivation(RetourneDerivationDeDescendantSousEtymon(c)));
            nouveau.derivations.back().motsSimples.push_back(RetourneMotSimpleParentsEtymologique(c, MotEtym()));
        }
        liste.push_back(std::move(nouveau));
        return;
    }
    auto &entree = liste[std::size_t(e)];
    if (aParrains) {
        if (TrouveDerivation(entree, int32_t(c->noMot)) < 0)
            AjouteDerivation(entree, CreerUneDerivation(c));
        return;
    }
    _typMotSimpleParentsEtymologique w = RetourneMotSimpleParentsEtymologique(c, MotEtym());
    MotEtym const asc = Ascendant(c);
    int j = -1;
    // A direct child is recognised first, by pointer. If several derivations hold the same word,
    // the last one is taken.
    for (std::size_t i = 0; i < entree.derivations.size(); ++i)
        if (asc && entree.derivations[i].mot == asc)
            j = int(i);
    if (j >= 0) {
        FusionneOuAjoute(entree.derivations[std::size_t(j)], -1, std::move(w));
        return;
    }
    // For a deeper word, the derivation is sought among the descendants of each entry, then the
    // word is attached to its ascendant just below that derivation. If either is not found, the
    // word is left out.
    int const h = PositionDerivationSousEtym(c, entree.derivations);
    if (h < 0)
        return;
    auto &derivation = entree.derivations[std::size_t(h)];
    MotEtym const a = RetournePremierAscendantNonDerivation(c, derivation.mot);
    int const k = MotSimpleParentsEtymExisteDansPosition(a, derivation.motsSimples);
    if (k >= 0)
        FusionneOuAjoute(derivation, k, std::move(w));
}

int XMLGenerateurHistoriqueImpl::TrouverPositionMaDecoupurePourDerivation(MotEtym const &derivation,
                                                                         nbk::ChaineN const &reference)
{
    if (!derivation)
        return 0;
    // Chooses which half of a compound matches the reference: 0 or 1, 0 for a word without
    // separator, -1 when there are not exactly two parts. A space is preferred to a hyphen, so in
    // a form with both, the hyphen is an ordinary character.
    std::u16string_view const texte = derivation->forme.Prete();
    char16_t separateur;
    if (texte.find(u' ') != std::u16string_view::npos)
        separateur = u' ';
    else if (texte.find(u'-') != std::u16string_view::npos)
        separateur = u'-';
    else
        return 0;
    std::vector<std::u16string_view> parties;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = texte.find(separateur, debut);
        parties.push_back(texte.substr(debut, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - debut));
        if (fin == std::u16string_view::npos)
            break;
        debut = fin + 1;
    }
    if (parties.size() != 2)
        return -1;
    std::u16string_view const ref = reference.Prete();
    auto prefixe = [&ref](std::u16string_view p) {
        std::size_t n = 0;
        while (n < p.size() && n < ref.size() && p[n] == ref[n])
            ++n;
        return n;
    };
    // The longer common start wins and a tie gives 0. With "porte-voix" and the reference "vox",
    // "porte" shares nothing and "voix" shares two letters, so the answer is 1.
    return prefixe(parties[1]) > prefixe(parties[0]) ? 1 : 0;
}

int XMLGenerateurHistoriqueImpl::TrouverPositionAscendantDansMaDecoupure(MotEtym const &mot)
{
    if (!mot)
        return -1;
    // Holds the parts in which the ascendants are looked up. It starts with those of the word and
    // changes on the way up, so the index returned refers to the last compound met, not always to
    // mot.
    nbk::ListeC<MotSimple> decoupure = mot->composants;
    MotEtym courant = mot;
    for (uint32_t pas = 0; pas < kPasMaxAscendants; ++pas) {
        MotEtym a = Ascendant(courant);
        // At the top of the family the last word is looked up whatever its form, even if it
        // contains a space or a hyphen.
        if (!a)
            return VerifierListeDecoupureContientAscendant(decoupure, courant);
        courant = a;
        std::u16string_view const t = a->forme.Prete();
        int const i = VerifierListeDecoupureContientAscendant(decoupure, a);
        // An ascendant that is itself a compound does not settle the position, even when it is one
        // of the parts; the walk goes on to a simple word.
        if (i >= 0 && t.find(u' ') == std::u16string_view::npos && t.find(u'-') == std::u16string_view::npos)
            return i;
        if (a->composants.Taille() >= 2)
            decoupure = a->composants;
    }
    return -1;
}

int XMLGenerateurHistoriqueImpl::VerifierListeDecoupureContientAscendant(nbk::ListeC<MotSimple> const &decoupure,
                                                                        MotEtym const &mot)
{
    if (!mot)
        return -1;
    int i = 0;
    for (auto const &m : decoupure) {
        if (m.forme.Egal(mot->forme, nbk::ChaineN::kMalgrayRien))
            return i;
        ++i;
    }
    return -1;
}

int XMLGenerateurHistoriqueImpl::TrouveDerivation(typParrainParentsEtymologique &entree, int32_t noMot)
{
    // The index is rebuilt whenever its size differs from the list, which covers derivations added
    // to a new entry directly. A derivation without word, or a repeated number, keeps the sizes
    // different; the index is then rebuilt at each call, and the first position wins.
    if (entree.indexDerivations.size() != entree.derivations.size()) {
        entree.indexDerivations.clear();
        for (std::size_t i = 0; i < entree.derivations.size(); ++i)
            if (entree.derivations[i].mot)
                entree.indexDerivations.try_emplace(int32_t(entree.derivations[i].mot->noMot), int32_t(i));
    }
    auto const trouve = entree.indexDerivations.find(noMot);
    return trouve == entree.indexDerivations.end() ? -1 : trouve->second;
}

void XMLGenerateurHistoriqueImpl::AjouteDerivation(typParrainParentsEtymologique &entree,
                                                   _typDerivationEtSesDescendants derivation)
{
    // The call is made for its effect, not its result: the index must be up to date before the
    // list grows, since the new position is then added to it by hand.
    TrouveDerivation(entree, 0);
    if (derivation.mot)
        entree.indexDerivations.try_emplace(int32_t(derivation.mot->noMot), int32_t(entree.derivations.size()));
    entree.derivations.push_back(std::move(derivation));
}

bool XMLGenerateurHistoriqueImpl::FusionneOuAjoute(_typDerivationEtSesDescendants &d, int k,
                                                   _typMotSimpleParentsEtymologique w)
{
    // Gives the place of each text: position among the simple words, then position below it, or -1
    // for the simple word itself. It is built on first use. Once filled, words have to be added
    // through this function, or the index would miss them.
    auto &index = d.indexTextes;
    if (index.empty()) {
        for (std::size_t i = 0; i < d.motsSimples.size(); ++i) {
            index.try_emplace(d.motsSimples[i].texte.Texte(), int32_t(i), -1);
            for (std::size_t j = 0; j < d.motsSimples[i].motsNiveauInf.size(); ++j)
                index.try_emplace(d.motsSimples[i].motsNiveauInf[j].texte.Texte(), int32_t(i), int32_t(j));
        }
    }
    // The index finds the word that a search through the whole list would have met first, since
    // its entries are made in the same order and a repeated text does not replace the first.
    auto trouve = index.find(w.texte.Texte());
    if (trouve != index.end()) {
        auto &x = d.motsSimples[std::size_t(trouve->second.first)];
        ListeMotsSimples seul;
        // The merge itself, on the word found alone.
        if (trouve->second.second < 0) {
            seul.push_back(x);
            MotExiste(seul, std::move(w));
            x = std::move(seul.front());
        } else {
            auto &inf = x.motsNiveauInf[std::size_t(trouve->second.second)];
            seul.push_back(inf);
            MotExiste(seul, std::move(w));
            inf = std::move(seul.front());
        }
        return true;
    }
    if (k < 0) {
        // The text is entered in the index before the word is moved into the list, because w must
        // not be read after the move. The size before the insertion is the position the word will
        // have.
        index.emplace(w.texte.Texte(), std::make_pair(int32_t(d.motsSimples.size()), int32_t(-1)));
        d.motsSimples.push_back(std::move(w));
    } else {
        auto &x = d.motsSimples[std::size_t(k)];
        index.emplace(w.texte.Texte(), std::make_pair(int32_t(k), int32_t(x.motsNiveauInf.size())));
        x.motsNiveauInf.push_back(std::move(w));
    }
    return false;
}

XMLGenerateurHistoriqueImpl::MotEtym XMLGenerateurHistoriqueImpl::AscendantAvecParrainsMemorise(MotEtym const &mot,
                                                                                              MotEtym const &d)
{
    // Both memos depend on the derivation and share memoD. A new derivation therefore clears the
    // two together; clearing one alone would let the other answer for the wrong derivation.
    if (memoD != d.get()) {
        memoD = d.get();
        memoAvecParrains.clear();
        memoNonDerivation.clear();
    }
    // Same rule as RetournePremierAscendantAvecParrainsNonDerivation, each word on the path
    // keeping the answer. The lambda moves courant up before it refuses, as RemonteEnMemorisant
    // requires.
    return RemonteEnMemorisant(memoAvecParrains, mot, [&d](MotEtym &courant) {
        if (!courant->parrains.EstVide() || courant == d)
            return true;
        courant = Ascendant(courant);
        return false;
    });
}

XMLGenerateurHistoriqueImpl::MotEtym XMLGenerateurHistoriqueImpl::AscendantNonDerivationMemorise(MotEtym const &mot,
                                                                                               MotEtym const &d)
{
    if (memoD != d.get()) {
        memoD = d.get();
        memoAvecParrains.clear();
        memoNonDerivation.clear();
    }
    // Same rule as RetournePremierAscendantNonDerivation. All the words of one branch below d
    // share the answer, the top word of that branch, so a deep branch is climbed once rather than
    // from each of its words.
    return RemonteEnMemorisant(memoNonDerivation, mot, [&d](MotEtym &courant) {
        MotEtym a = Ascendant(courant);
        if (a == d)
            return true;
        courant = std::move(a);
        return false;
    });
}

// ---- Family groups ----

Parrain XMLGenerateurHistoriqueImpl::PrepareParrain(Parrain const &parrain)
{
    // The parent given is left alone and an escaped copy is returned, so this can be called again
    // for the same parent. Two parents have to be compared both prepared or both raw.
    Parrain copie = parrain;
    for (auto &m : copie.mots) {
        UniChaine t = EchappeChaineBrute(U(diacro::DonneFormeAvecParentheses(m.forme, m.intervalles)), false, false,
                                         false);
        t.NettoieBlancs();
        m.forme = nbk::ChaineN(std::u16string_view(t.Texte()));
    }
    return copie;
}

void XMLGenerateurHistoriqueImpl::PrepareMotPourAffichage(EtymologieMot &mot)
{
    // The form is replaced in the word itself, which other lists share. Each call escapes what it
    // finds, so a second call would escape the entities of the first; the set prepares guards
    // against that.
    UniChaine t = EchappeChaineBrute(U(diacro::DonneFormeAvecParentheses(mot.forme, mot.intervalles)), false, false,
                                     false);
    t.NettoieBlancs();
    mot.forme = nbk::ChaineN(std::u16string_view(t.Texte()));
}

// Gives the parts of a parent to show, and records each text in the table of ids. A single word
// gives one part. With several, a display form replaces all the parts; otherwise each word takes
// its own meaning and language.
std::vector<XMLGenerateurHistoriqueImpl::_typSousEtym> XMLGenerateurHistoriqueImpl::DonneSousEtymons(Parrain const &p)
{
    std::vector<_typSousEtym> parties;
    auto affixe = [](MotSimple const &m) { return (m.drapeaux & MotSimple::kAffixes) != 0; };
    if (p.mots.Taille() == 1) {
        _typSousEtym e;
        e.texte = SansJoint(U(p.mots.Premier().forme));
        if (!p.sens.EstVide())
            e.signification = DonneSignification(p.sens.Premier());
        if (!p.langues.EstVide())
            e.elementLangue = DonneLangue(p.langues.Premier());
        e.estAffixe = affixe(p.mots.Premier());
        AjouteDansTableEtymonSens(e);
        parties.push_back(std::move(e));
        return parties;
    }
    uint64_t i = 0;
    for (auto const &w : p.mots) {
        _typSousEtym e;
        e.estAffixe = affixe(w);
        // A display form stands for the whole parent: it takes the last meaning and language, and
        // the parts gathered before it are discarded. The ids those parts received remain in the
        // table.
        if (!w.formeAffichage.EstVide()) {
            e.texte = SansJoint(U(w.formeAffichage));
            if (!p.sens.EstVide())
                e.signification = DonneSignification(p.sens.Dernier());
            if (!p.langues.EstVide())
                e.elementLangue = DonneLangue(p.langues.Dernier());
            AjouteDansTableEtymonSens(e);
            parties.clear();
            parties.push_back(std::move(e));
            return parties;
        }
        e.texte = SansJoint(U(w.forme));
        // A word beyond the end of the list of meanings takes the first one: with three words and
        // two meanings, the third word gets the first meaning. Languages follow the same rule.
        if (!p.sens.EstVide())
            e.signification = DonneSignification(i < p.sens.Taille() ? p.sens[i] : p.sens.Premier());
        if (!p.langues.EstVide())
            e.elementLangue = DonneLangue(i < p.langues.Taille() ? p.langues[i] : p.langues.Premier());
        // The text is recorded before the choice below, so a word that is not shown also takes an
        // id. Moving this call after the test would change the numbering.
        AjouteDansTableEtymonSens(e);
        if (p.typeCoordination == 1 || (w.drapeaux2 & kMotMontre))
            parties.push_back(std::move(e));
        // The count advances for words that are not shown as well, so that i stays the position in
        // p.mots and selects the meaning that belongs to the word.
        ++i;
    }
    return parties;
}

UniChaine XMLGenerateurHistoriqueImpl::DonneLangue(Langue const &langue) const
{
    UniChaine const nom = U(langue.nomLong);
    UniChaine d = nom;
    std::u16string_view const simple = langue.langueSimple.nom.Prete();
    bool const latin = (simple.find(u"latin") != std::u16string_view::npos ||
                        simple.find(u"Latin") != std::u16string_view::npos) &&
                       simple.find(u"affix") == std::u16string_view::npos;
    std::u16string_view const abrege = langue.nomAbrege.Prete();
    // Shortens a Latin name for a French headword: six units of the full name, then the
    // abbreviation without its first five. "latin classique" with the abbreviation "lat. class."
    // gives "latin class.". An abbreviation of five units or fewer adds nothing.
    if (latin && langueVedette == eLangue::Francais && nom.Longueur() > 7) {
        d = nom.SousChaine(0, 6) + UniChaine(abrege.size() > 5 ? abrege.substr(5) : std::u16string_view());
    } else if (latin && langueVedette == eLangue::Anglais && nom.Longueur() > 10) {
        // For an English headword, the last five units of the abbreviation give way to " Latin":
        // "Class. Lat." becomes "Class. Latin".
        d = UniChaine(abrege.size() > 5 ? abrege.substr(0, abrege.size() - 5) : std::u16string_view()) +
            UniChaine(u" Latin");
    }
    UniChaine x(u"<langue_sous_parrain langue=\"");
    x += EchappeChaineBrute(d, false, true, true);
    x += UniChaine(u"\" langueGuide=\"");
    x += LangueHrefSelonLangue(langueVedette);
    x += UniChaine(u"\" idArticle=\"");
    x += N(int32_t(langue.noArticle));
    x += UniChaine(u"\" surligner=\"");
    // The full name is written here even when the name displayed was shortened.
    x += EchappeChaineBrute(nom, false, true, true);
    x += UniChaine(u"\">\n</langue_sous_parrain>\n");
    return x;
}

UniChaine XMLGenerateurHistoriqueImpl::DonneSignification(Sens const &sens)
{
    return U(sens.sens);
}

UniChaine XMLGenerateurHistoriqueImpl::DonneFCanonEtymon(Parrain const &p)
{
    // The result is the key by which parents are compared throughout the compilation. One word
    // gives its form; with several, the first display form is taken, and failing that the shown
    // words joined by ";". It is empty when no word is shown.
    if (p.mots.Taille() == 1)
        return U(p.mots.Premier().forme);
    for (auto const &m : p.mots)
        if (!m.formeAffichage.EstVide())
            return U(m.formeAffichage);
    UniChaine joints;
    bool premier = true;
    for (auto const &m : p.mots) {
        if (!(m.drapeaux2 & kMotMontre))
            continue;
        if (!premier)
            joints += UniChaine(u";");
        joints += U(m.forme);
        premier = false;
    }
    return joints;
}

UniChaine XMLGenerateurHistoriqueImpl::GenereBlocSousParrains(std::vector<_typSousEtym> &parties,
                                                              UniChaine const &separateur, bool sansJoint) const
{
    UniChaine x(u"<sous_parrains type_separation=\"");
    x += EchappeChaineBrute(separateur, false, true, true);
    x += UniChaine(u"\">\n");
    for (auto &e : parties) {
        // The parts of the caller are modified: joints are removed on request and blanks are
        // cleaned. A caller that needs them as they were has to copy them first. A part left empty
        // by this is not written.
        if (sansJoint)
            e.texte = SansJoint(e.texte);
        e.texte.NettoieBlancs();
        if (e.texte.EstVide())
            continue;
        x += UniChaine(u"<sous_parrain est_affixe=\"");
        x += N(e.estAffixe ? 1 : 0);
        x += UniChaine(u"\" id = \"");
        x += N(e.id);
        x += UniChaine(u"\"><texte_sous_etym>");
        // The text goes in without further escaping; the parents passed here have been through
        // PrepareParrain.
        x += e.texte;
        x += UniChaine(u"</texte_sous_etym>");
        x += e.elementLangue;
        x += UniChaine(u"</sous_parrain>\n");
    }
    x += UniChaine(u"</sous_parrains>\n");
    return x;
}

void XMLGenerateurHistoriqueImpl::GenereListesFragmentsEtIdMots(UniChaine &xml,
                                                               _typMotSimpleParentsEtymologique const &mot)
{
    std::u16string x;
    GenereListesFragmentsEtIdMots(x, mot);
    xml += UniChaine(x);
}

void XMLGenerateurHistoriqueImpl::GenereListesFragmentsEtIdMots(std::u16string &xml,
                                                               _typMotSimpleParentsEtymologique const &mot)
{
    auto liste = [&xml](std::u16string_view ouvrant, std::u16string_view element, std::u16string_view fermant,
                        std::vector<UniChaine> const &valeurs, std::u16string_view fin) {
        // The enclosing tags are written even when there are no values, so each word has its three
        // lists.
        Ajoute(xml, ouvrant);
        for (auto const &v : valeurs) {
            Ajoute(xml, element);
            Ajoute(xml, v.Texte());
            Ajoute(xml, fermant);
        }
        Ajoute(xml, fin);
    };
    liste(u"<fragments>\n", u"<fragment>", u"</fragment>\n", mot.fragments, u"</fragments>\n");
    liste(u"<idmots>\n", u"<idmot>", u"</idmot>\n", mot.idMots, u"</idmots>\n");
    liste(u"<idmotsflexions>\n", u"<idmotflexion>", u"</idmotflexion>\n", mot.idMotsFlexions,
          u"</idmotsflexions>\n");
}

void XMLGenerateurHistoriqueImpl::GenereListesFragmentsEtIdMots(UniChaine &xml, MotEtym mot)
{
    // A null word writes nothing at all, not even the empty lists. Otherwise the three values are
    // put in a temporary word so that one function decides the layout.
    if (!mot)
        return;
    _typMotSimpleParentsEtymologique w;
    w.fragments = {mot->fragment};
    w.idMots = {mot->idMot};
    w.idMotsFlexions = {mot->idMotFlexion};
    GenereListesFragmentsEtIdMots(xml, w);
}

UniChaine XMLGenerateurHistoriqueImpl::AfficherUnGroupeParentHtml(typGroupeParentsEtymo &groupe)
{
    // The parents are written first and the header of the group last, because the highlighted
    // parent, the position in the compound and the lowest priority are found while the words are
    // written.
    groupeSurligne = 0;
    int positionDecoupure = -1;
    int prioriteMin = 10;
    uint64_t parrainsEcrits = 0;
    bool montrer = false;
    nbk::ChaineN reference;
    premierNiveau = NiveauTrace();
    // The first parent of the group serves twice: it is the level from which each summary starts,
    // and its first part is the reference against which a compound headword is compared.
    if (!groupe.sousGroupes.empty() && !groupe.sousGroupes.front().parrains.empty()) {
        Parrain const p0 = PrepareParrain(groupe.sousGroupes.front().parrains.front());
        premierNiveau.parties = DonneSousEtymons(p0);
        premierNiveau.separateur = RetourneTypeSeparationParrain(p0);
        if (!premierNiveau.parties.empty())
            reference = nbk::ChaineN(std::u16string_view(premierNiveau.parties.front().texte.Texte()));
    }
    std::u16string texteParrains;
    for (auto &s : groupe.sousGroupes) {
        _typTraceParrains trace;
        Parrain dernier;
        for (auto const &q : s.parrains) {
            Parrain qp = PrepareParrain(q);
            std::vector<_typSousEtym> parties = DonneSousEtymons(qp);
            // A linked parent is written at once as an element without words, and becomes a level
            // of the path. Its block is written before the parts are moved into the trace, so the
            // trace keeps the cleaned parts.
            if (qp.drapeaux & Parrain::kLie) {
                UniChaine const sep = RetourneTypeSeparationParrain(qp);
                Ajoute(texteParrains, u"<parrain type=\"hyper\" nombre_mots=\"0\" position=\"-1\" "
                                      u"nb_mots_par_defaut=\"15\">\n");
                Ajoute(texteParrains, GenereBlocSousParrains(parties, sep, false).Texte());
                Ajoute(texteParrains, u"</parrain>");
                trace.niveaux.push_back({std::move(parties), sep});
                ++parrainsEcrits;
            }
            // After the loop this holds the last parent of the sub-group, under which the
            // derivations are placed.
            dernier = std::move(qp);
        }
        if (ExisteParrainDirectDsSousGroupe(s.parrains)) {
            int compteurMots = 0;
            bool const ecrit = RetournerAffichageSousGroupesCachesEtDescendant(
                texteParrains, dernier, s.descendants, trace, parrainsEcrits, positionDecoupure, reference,
                prioriteMin, compteurMots);
            // The group is shown once a sub-group has two words or more. The count restarts for
            // each parent written, so the value seen here is that of the last one.
            if (!montrer && ecrit && compteurMots >= 2)
                montrer = true;
        }
    }
    if (!montrer) {
        // The paths recorded under a hidden group belong to it, not to the next
        // group shown.
        traces.clear();
        return UniChaine();
    }
    std::u16string x(u"<groupe_etymologique groupe_surlignay=\"");
    AjouteN(x, int64_t(groupeSurligne));
    Ajoute(x, u"\" nb_groupe_par_defaut=\"");
    // At least ten parents are shown at first, and more if the highlighted one is further down:
    // with the twelfth highlighted, the value is 12.
    AjouteN(x, int64_t(std::max<uint64_t>(10, groupeSurligne)));
    Ajoute(x, u"\" position_decoupure=\"");
    AjouteN(x, positionDecoupure);
    Ajoute(x, u"\" priorite_min=\"");
    AjouteN(x, prioriteMin);
    Ajoute(x, u"\">\n");
    // The parents' text is the bulk of the group: the header goes in front of it
    // rather than the text after a copy.
    texteParrains.insert(0, x);
    x.swap(texteParrains);
    bool afficheBloc = false;
    UniChaine resumes;
    for (auto &t : traces) {
        // Looks for the first level of the group in the path, comparing separator, meanings,
        // languages and texts. When it is missing it is put in front, so that the summary starts
        // from the first parent without showing it twice.
        bool const dejaLa = std::any_of(t.niveaux.begin(), t.niveaux.end(), [this](NiveauTrace const &n) {
            if (!n.separateur.Egal(premierNiveau.separateur) || n.parties.size() != premierNiveau.parties.size())
                return false;
            for (std::size_t i = 0; i < n.parties.size(); ++i) {
                auto const &a = n.parties[i];
                auto const &b = premierNiveau.parties[i];
                if (!a.signification.Egal(b.signification) || !a.elementLangue.Egal(b.elementLangue) ||
                    !a.texte.Egal(b.texte))
                    return false;
            }
            return true;
        });
        if (!dejaLa)
            t.niveaux.insert(t.niveaux.begin(), premierNiveau);
        // A path with a single level and no derivation would repeat the parent alone, so it gets
        // no summary.
        if (t.niveaux.size() > 1 || t.derivation) {
            resumes += UniChaine(u"<resume_histo>");
            resumes += GenereResumeHistorique(t, afficheBloc);
            resumes += UniChaine(u"</resume_histo>");
        }
    }
    // The summaries have to be generated before this tag, as they decide the value of its
    // attribute.
    Ajoute(x, u"<les_resumes_histo affiche_bloc_resume=\"");
    AjouteN(x, afficheBloc ? 1 : 0);
    Ajoute(x, u"\" >");
    Ajoute(x, resumes.Texte());
    Ajoute(x, u"</les_resumes_histo></groupe_etymologique>\n");
    traces.clear();
    return UniChaine(x);
}

UniChaine XMLGenerateurHistoriqueImpl::GenereResumeHistorique(_typTraceParrains &trace, bool &afficheBloc)
{
    // Writes the path from the parents to the headword: "E" for each level of parents, "D" for the
    // derivation, "M" for the simple word. The last two appear when they have a text.
    UniChaine x;
    int ecrits = 0;
    for (auto &n : trace.niveaux) {
        x += UniChaine(u"<niveau_resume_histo indice=\"E\">");
        x += GenereBlocSousParrains(n.parties, n.separateur, true);
        x += UniChaine(u"</niveau_resume_histo>");
        ++ecrits;
    }
    auto motResume = [&x](UniChaine const &texte) {
        x += UniChaine(u"<dr_mot_simple f_canon=\"");
        x += Attribut(texte);
        // The element is left open, because the fragments and ids of the word go inside it; the
        // code that follows closes it.
        x += UniChaine(u"\" mot=\"\" numero=\"0\" categorie=\"\">\n");
    };
    if (trace.derivation && !trace.derivation->forme.EstVide()) {
        x += UniChaine(u"<niveau_resume_histo indice=\"D\">");
        motResume(U(trace.derivation->forme));
        GenereListesFragmentsEtIdMots(x, trace.derivation);
        x += UniChaine(u"</dr_mot_simple>\n</niveau_resume_histo>");
        ++ecrits;
    }
    if (!trace.motSimple.texte.EstVide()) {
        x += UniChaine(u"<niveau_resume_histo indice=\"M\">");
        motResume(trace.motSimple.texte);
        GenereListesFragmentsEtIdMots(x, trace.motSimple);
        x += UniChaine(u"</dr_mot_simple>\n</niveau_resume_histo>");
        ++ecrits;
    }
    // One parent and a derivation make two levels and change nothing; with a simple word there are
    // three and the block is shown. The flag is set and not cleared, so one long path is enough
    // for the group.
    if (ecrits > 2)
        afficheBloc = true;
    return x;
}

// ---- Descendants ----

bool XMLGenerateurHistoriqueImpl::RetournerAffichageSousGroupesCachesEtDescendant(
    std::u16string &xml, Parrain const &dernier, ListeMotsEtym const &descendants, _typTraceParrains &trace,
    uint64_t &parrainsEcrits, int &positionDecoupure, nbk::ChaineN const &reference, int &prioriteMin,
    int &compteurMots)
{
    // Sorts the words of the sub-group by parent, then derivation, then word, before anything is
    // written. Besides the last parent of the sub-group, the list receives the parents found on
    // words inside the family.
    ListeParrains liste;
    bool const plusieursGroupes = groupesEtymologiques.Taille() > 1;
    auto prepare = [this](MotEtym const &m) {
        // Once per word: a word met in two sub-groups must not be escaped twice.
        if (prepares.insert(m.get()).second)
            PrepareMotPourAffichage(*m);
    };
    for (auto const &d : descendants) {
        // A derivation excluded here takes its descendants with it, as they are visited inside
        // this turn.
        if (!d || !EstAdmis(int32_t(d->noMot)) || (d->drapeaux2 & kExcluDescendant))
            continue;
        prepare(d);
        if (int32_t(d->noMot) == noMotVedette) {
            // Set before the list is written, so that the marking tests can recognise the headword
            // by number as well as by spelling. The position in a compound is computed when there
            // are several groups, and a later occurrence replaces it.
            noMotCourant = noMotVedette;
            if (plusieursGroupes)
                positionDecoupure = TrouverPositionMaDecoupurePourDerivation(d, reference);
            if (int(d->rang) < prioriteMin)
                prioriteMin = int(d->rang);
        }
        AjouterSeulementUneDerivationDansMaListeParrains(liste, dernier, d);
        // The list was flattened by CompleteDerivation, so this one loop sees the descendants of
        // all levels.
        ListeMotsEtym const derives(d->descendants.begin(), d->descendants.end());
        for (auto const &c : derives) {
            if (!c || (c->drapeaux2 & (kExcluDescendant | kExcluDerive)))
                continue;
            prepare(c);
            if (int32_t(c->noMot) == noMotVedette) {
                noMotCourant = noMotVedette;
                if (plusieursGroupes)
                    positionDecoupure = TrouverPositionAscendantDansMaDecoupure(c);
                if (int(c->rang) < prioriteMin)
                    prioriteMin = int(c->rang);
            }
            // Finds whether c hangs from a word that brings its own parents below d. If so, and if
            // that last parent is not made of influences alone and differs from the parent of the
            // sub-group, c is listed under it instead of under d.
            MotEtym const a = AscendantAvecParrainsMemorise(c, d);
            bool sousEtymon = false;
            Parrain parrainA;
            if (a && a != d && !a->parrains.EstVide()) {
                Parrain const &brut = a->parrains.Dernier();
                bool const sansInfluence = std::any_of(brut.mots.begin(), brut.mots.end(), [](MotSimple const &m) {
                    return (m.drapeaux & MotSimple::kInfluence) == 0;
                });
                parrainA = PrepareParrain(brut);
                // Both sides are prepared copies; comparing the raw parent with dernier could find
                // a difference in the escaping alone.
                sousEtymon = sansInfluence && !(parrainA == dernier);
            }
            if (sousEtymon)
                AjouteDescendantDansListeParrainsSousEtym(liste, parrainA, c);
            else
                AjouteUneDerivationAvecDescendantsDansMaListeParrains(liste, dernier, c, d);
        }
    }
    return RetournerAffichageLesDescendants(xml, liste, trace, parrainsEcrits, compteurMots);
}

bool XMLGenerateurHistoriqueImpl::RetournerAffichageLesDescendants(std::u16string &resultat, ListeParrains &liste,
                                                                   _typTraceParrains &trace, uint64_t &parrainsEcrits,
                                                                   int &compteurMots)
{
    uint64_t nbMotsParDefaut = 15;
    uint64_t k = 0;
    for (auto &e : liste) {
        ++k;
        compteurMots = 0;
        int position = -1;
        int nonAffixes = 0;
        // Sorting moves the derivations without touching indexDerivations, so it must come after
        // the last search or addition in this entry.
        TrierLesDerivationsParNombreDeMots(e.derivations);
        UniChaine const separateur = RetourneTypeSeparationParrain(e.parrain);
        // The parent's header tells what its list will hold: the number of its
        // words, the place of the headword and the words shown at first. They
        // are counted first, so that the list is written in place, after it.
        int totalMots = 0;
        int positionFinale = -1;
        uint64_t parDefautFinal = nbMotsParDefaut;
        // This pass must number the words exactly as the writing below does: the derivation first,
        // then each simple word followed by its lower-level words. A change to one without the
        // other would make the header disagree with the list.
        for (auto const &v : e.derivations) {
            int const n = ++totalMots;
            bool const estVedette = v.mot && int32_t(v.mot->noMot) == noMotVedette;
            for (auto const &w : v.motsSimples) {
                ++totalMots;
                if (SimpleEstVedette(w, estVedette, graphieVedette, noMotCourant))
                    positionFinale = totalMots;
                if (!w.motsNiveauInf.empty()) {
                    // Fifteen words are shown at first, but a word before that limit is not cut
                    // from its lower-level words: number 12 with six below gives 18. The limit is
                    // raised once, from 15, and the raised value carries over to the next parents.
                    uint64_t const somme = uint64_t(totalMots) + w.motsNiveauInf.size();
                    if (parDefautFinal == 15 && totalMots < 15 && somme > 15)
                        parDefautFinal = somme;
                    for (auto const &l : w.motsNiveauInf) {
                        ++totalMots;
                        if (InferieurEstVedette(l, graphieVedette, noMotCourant))
                            positionFinale = totalMots;
                    }
                }
            }
            // Set after the words of the derivation, so the derivation takes precedence over a
            // marked word below it.
            if (estVedette)
                positionFinale = n;
        }
        Ajoute(resultat, u"<parrain type=\"direct\" nombre_mots=\"");
        AjouteN(resultat, totalMots);
        Ajoute(resultat, u"\" position=\"");
        AjouteN(resultat, positionFinale);
        Ajoute(resultat, u"\" nb_mots_par_defaut=\"");
        AjouteN(resultat, int64_t(parDefautFinal));
        Ajoute(resultat, u"\">\n");
        // The summaries take the parts as they were before the block cleaned them.
        std::vector<_typSousEtym> const partiesBrutes = e.sousEtymons;
        Ajoute(resultat, GenereBlocSousParrains(e.sousEtymons, separateur, false).Texte());
        std::u16string &texte = resultat;
        Ajoute(texte, u"<les_derivations>\n");
        for (auto &v : e.derivations) {
            MotEtym const &mot = v.mot;
            int const n = ++compteurMots;
            UniChaine const categorie = mot ? U(mot->categorie) : UniChaine();
            // Affixes are numbered like the other words but are left out of the count of the
            // family and of the words displayed.
            if (mot && !EstCategorieAffixe(categorie)) {
                ++nonAffixes;
                motsAffiches.insert(mot->noMot);
            }
            bool const estVedette = mot && int32_t(mot->noMot) == noMotVedette;
            _typMotSimpleParentsEtymologique motVedette;
            // The list functions set this flag when they mark a word. It has to be cleared for
            // each derivation, or the next ones would be recorded as holding the headword too.
            vedetteTrouvee = false;
            // The count of the words comes before them: every simple word and
            // every word below it.
            int nbMots = 0;
            for (auto const &w : v.motsSimples)
                nbMots += 1 + int(w.motsNiveauInf.size());
            Ajoute(texte, u"<derivation f_canon=\"");
            if (mot)
                AjouteAttribut(texte, mot->forme);
            Ajoute(texte, u"\" fragment=\"");
            AjouteAttribut(texte, v.fragment);
            Ajoute(texte, u"\" idMot=\"");
            AjouteAttribut(texte, v.idMot);
            Ajoute(texte, u"\" idMotFlexion=\"");
            AjouteAttribut(texte, v.idMotFlexion);
            Ajoute(texte, u"\" mot=\"");
            Ajoute(texte, estVedette ? u"vrai" : u"faux");
            Ajoute(texte, u"\" priorite=\"");
            AjouteN(texte, mot ? int(mot->rang) : 0);
            Ajoute(texte, u"\" numero=\"");
            AjouteN(texte, n);
            Ajoute(texte, u"\" nombre_de_mots=\"");
            AjouteN(texte, nbMots);
            Ajoute(texte, u"\" >\n<dr_les_mots_simples>\n");
            RetournerHtmlListeDesMots(texte, v.motsSimples, motVedette, compteurMots, nonAffixes, position,
                                      estVedette, nbMotsParDefaut, nullptr);
            Ajoute(texte, u"</dr_les_mots_simples>\n</derivation>\n");
            if (vedetteTrouvee || estVedette) {
                // The level is added to the trace of the sub-group, which goes on being used: the
                // linked parents already in it come first, and a second match in the sub-group
                // continues from this path.
                trace.niveaux.push_back({partiesBrutes, separateur});
                if (vedetteTrouvee) {
                    trace.motSimple = motVedette;
                    trace.derivation = mot;
                }
                if (estVedette) {
                    trace.derivation = mot;
                    position = n;
                }
                // The number counts the parent elements of the group from 1, linked ones included.
                // With two written before this call, the second entry of the list is number 4.
                groupeSurligne = k + parrainsEcrits;
                traces.push_back(trace);
            }
        }
        Ajoute(texte, u"</les_derivations>\n");
        Ajoute(resultat, u"</parrain>");
        compteurGroupe += uint64_t(nonAffixes);
    }
    // Added after the loop, because k already counts the entries of this list while they are being
    // written.
    parrainsEcrits += liste.size();
    return !liste.empty();
}

void XMLGenerateurHistoriqueImpl::RetournerHtmlListeDesMots(std::u16string &x, ListeMotsSimples const &mots,
                                                            _typMotSimpleParentsEtymologique &motVedette,
                                                            int &compteurNumero, int &compteurNonAffixes,
                                                            int &position, bool derivationEstVedette,
                                                            uint64_t &nbMotsParDefaut, int *nbMots)
{
    // With few words the table stays empty and is not consulted; the test on enPlace must
    // therefore come before each use of it.
    bool const enPlace = NombreDeTextes(mots) <= kComptesEnPlace;
    std::unordered_map<std::u16string, int> const comptes =
        enPlace ? std::unordered_map<std::u16string, int>() : CompteTextes(mots);
    for (auto const &w : mots) {
        // The lookup cannot fail: the table was made from this same list, which contains w. A
        // count above one means the text occurs elsewhere too, and the category then tells the
        // words apart.
        bool const avecCategorie = (enPlace ? CompteTexte(mots, w.texte) : comptes.at(w.texte.Texte())) > 1;
        ++compteurNumero;
        if (!EstCategorieAffixe(w.categorie)) {
            ++compteurNonAffixes;
            motsAffiches.insert(uint32_t(w.noMot));
        }
        if (nbMots)
            ++*nbMots;
        bool const vrai = SimpleEstVedette(w, derivationEstVedette, graphieVedette, noMotCourant);
        OuvreMotSimple(x, u"dr_mot_simple", w, vrai, compteurNumero, avecCategorie);
        Ajoute(x, u"<priorites_parents_etym>\n");
        for (uint32_t p : w.priorites) {
            // Priorities outside 1 to 9 are left out, while the enclosing element is written even
            // if none remains.
            if (p < 1 || p > 9)
                continue;
            Ajoute(x, u"<priorite_parents_etym>");
            AjouteN(x, p);
            Ajoute(x, u"</priorite_parents_etym>\n");
        }
        Ajoute(x, u"</priorites_parents_etym>\n");
        if (vrai) {
            // The caller receives the whole word, with its fragments and ids, for the summary. If
            // several words are marked, the last one is kept, lower-level words included.
            motVedette = w;
            position = compteurNumero;
            vedetteTrouvee = true;
        }
        Ajoute(x, u"<dr_mots_simples_niveau_inf>\n");
        if (!w.motsNiveauInf.empty()) {
            uint64_t const somme = uint64_t(compteurNumero) + w.motsNiveauInf.size();
            // Must stay the same as the rule in the counting pass of
            // RetournerAffichageLesDescendants, whose result has already been written in the
            // header of the parent.
            if (nbMotsParDefaut == 15 && compteurNumero < 15 && somme > 15)
                nbMotsParDefaut = somme;
            // The lower-level words are written inside the element of their word and continue its
            // numbering, through the counters passed by reference.
            RetournerHtmlListeDesMotsNiveauInf(x, mots, w.motsNiveauInf, motVedette, compteurNumero,
                                               compteurNonAffixes, position, nbMots);
        }
        Ajoute(x, u"</dr_mots_simples_niveau_inf>\n");
        GenereListesFragmentsEtIdMots(x, w);
        Ajoute(x, u"</dr_mot_simple>\n");
    }
}

void XMLGenerateurHistoriqueImpl::RetournerHtmlListeDesMotsNiveauInf(
    std::u16string &x, ListeMotsSimples const &superieurs, ListeMotsSimples const &inferieurs,
    _typMotSimpleParentsEtymologique &motVedette, int &compteurNumero, int &compteurNonAffixes, int &position,
    int *nbMots)
{
    bool const enPlace = NombreDeTextes(superieurs) <= kComptesEnPlace;
    // The repeated texts are sought in the whole derivation, not just among the words of this
    // level, so two words with the same text under different simple words both show their
    // category.
    std::unordered_map<std::u16string, int> const comptes =
        enPlace ? std::unordered_map<std::u16string, int>() : CompteTextes(superieurs);
    for (auto const &l : inferieurs) {
        bool avecCategorie;
        if (enPlace) {
            avecCategorie = CompteTexte(superieurs, l.texte) > 1;
        } else {
            auto const n = comptes.find(l.texte.Texte());
            avecCategorie = n != comptes.end() && n->second > 1;
        }
        ++compteurNumero;
        if (!EstCategorieAffixe(l.categorie)) {
            ++compteurNonAffixes;
            motsAffiches.insert(uint32_t(l.noMot));
        }
        if (nbMots)
            ++*nbMots;
        // The derivation is not consulted here: a matching word is marked even inside the
        // headword's own derivation, and the caller then puts the position back on the derivation.
        bool const vrai = InferieurEstVedette(l, graphieVedette, noMotCourant);
        OuvreMotSimple(x, u"dr_mot_simple_niveau_inf", l, vrai, compteurNumero, avecCategorie);
        if (vrai) {
            motVedette = l;
            position = compteurNumero;
            vedetteTrouvee = true;
        }
        GenereListesFragmentsEtIdMots(x, l);
        Ajoute(x, u"</dr_mot_simple_niveau_inf>\n");
    }
}
