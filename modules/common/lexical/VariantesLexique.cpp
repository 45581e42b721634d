/*
 * Groups the lemmas that are spellings of one French word, and gives each its variant object. Pour
 * looks in the calling thread's own answers, then PourTous looks in the shared ones under a read
 * lock, and computes a missing answer under the write lock. Computing means generating candidate
 * spellings, keeping those that fold to the same key and exist in the lexicon, and putting them in
 * one set. Pointers handed out belong to the registry's sets and are valid only while the registry
 * lives.
 */
#include "modules/common/lexical/VariantesLexique.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <unordered_map>

#include "libcorekit/settings/DLocale.h"

namespace modules {

namespace {

// Older spellings the rules do not reach, each with the spelling it folds to.
struct Paire {
    std::u16string_view ancienne;
    std::u16string_view courante;
};
// Several older spellings may share a current one, as "tzar" and "czar" do. A current spelling
// must not also stand on the left, since Courante follows a single step.
constexpr Paire kPaires[] = {
    {u"clef", u"clé"},           {u"cuiller", u"cuillère"}, {u"paye", u"paie"},
    {u"saoul", u"soûl"},         {u"bistrot", u"bistro"},   {u"phantasme", u"fantasme"},
    {u"yoghourt", u"yaourt"},    {u"yogourt", u"yaourt"},   {u"tzar", u"tsar"},
    {u"czar", u"tsar"},          {u"tzarine", u"tsarine"},
};

// A lemma outside the table comes back as a view of the caller's own string, which must therefore
// outlive the result.
std::u16string_view Courante(std::u16string_view lemme)
{
    for (Paire const &p : kPaires)
        if (p.ancienne == lemme)
            return p.courante;
    return lemme;
}

// Starts at 1 because 0 in ReponsesDuFil means that the thread has no registry yet.
std::atomic<uint64_t> gProchainRegistre{1};

struct CleReponse {
    std::u16string lemme;
    int categorie;
    bool operator==(CleReponse const &) const = default;
};

struct HacheReponse {
    std::size_t operator()(CleReponse const &c) const
    {
        return std::hash<std::u16string>()(c.lemme) * 31 + static_cast<std::size_t>(c.categorie);
    }
};

// A registry's answers once given never change: each thread keeps those it
// read, so that the words of every analysed sentence are answered without
// taking the registry's lock, which all the workers would otherwise share.
struct ReponsesDuFil {
    uint64_t registre = 0;
    std::unordered_map<CleReponse, VarianteLexique const *, HacheReponse> reponses;
};
thread_local ReponsesDuFil tReponses;
constexpr std::size_t kReponsesParFil = 1 << 15;

} // namespace

// Orders by folded text, then by category. A key of another type is never preceded, so the order
// only has meaning among keys of this class.
bool CleVariantesLexique::Precede(correcteur::incremental::CleIncoherence const &autre) const
{
    auto const *a = dynamic_cast<CleVariantesLexique const *>(&autre);
    if (a == nullptr)
        return false;
    if (texte != a->texte)
        return texte < a->texte;
    return categorie < a->categorie;
}

// The key is held as a bare pointer. Jeu declares its key before its set, so the variants are
// destroyed while the key still exists.
VarianteLexique::VarianteLexique(JeuDeVariantesImpl *jeu, CleVariantesLexique const *cle_,
                                 VariantesLexique const *registre_, std::u16string const &lemme_,
                                 lexique::Categorie categorie_, int32_t rang)
    : VarianteMinimale(jeu, nbk::ChaineN(std::u16string_view(lemme_)), nbk::ChaineN(std::u16string_view(lemme_)),
                       rang, 0),
      cle(cle_), registre(registre_), lemme(lemme_), categorie(categorie_)
{
}

// Key first, lemma second, so that sorting keeps the variants of one word together: under the key
// "clé", "clef" comes before "clé".
bool VarianteLexique::Precede(correcteur::incremental::VarianteIncoherence const &autre) const
{
    auto const *a = dynamic_cast<VarianteLexique const *>(&autre);
    if (a == nullptr)
        return false;
    if (cle->Precede(*a->cle))
        return true;
    if (a->cle->Precede(*cle))
        return false;
    return lemme < a->lemme;
}

// Relaxed order is enough: the number only has to be unique, and it publishes no other data.
VariantesLexique::VariantesLexique(eLangue langue_, lexique::Lexique const &lexique_)
    : langue(langue_), lexique(lexique_), numero(gProchainRegistre.fetch_add(1, std::memory_order_relaxed))
{
}

VariantesLexique::~VariantesLexique() = default;

// The table is applied before the letters: "cuiller" becomes "cuillère", then "cuillére". The key
// need not be a real word; it only has to be the same for all the spellings of one word, as
// "événement" and "évènement" both give "événement".
std::u16string VariantesLexique::Plie(std::u16string const &lemme)
{
    std::u16string plie;
    for (char16_t c : Courante(lemme)) {
        switch (c) {
        case u'è': plie += u'é'; break;
        case u'î': plie += u'i'; break;
        case u'û': plie += u'u'; break;
        case u'-': break;
        default: plie += c; break;
        }
    }
    return plie;
}

// Each rule changes one position of the lemma as given: "événement" yields "èvénement" and
// "évènement". Most such strings are no words, and PourTous sifts them. The set removes duplicates
// and fixes the order of the result.
std::vector<std::u16string> VariantesLexique::Candidates(std::u16string const &lemme)
{
    std::set<std::u16string> candidates;
    for (std::size_t i = 0; i < lemme.size(); ++i) {
        char16_t autre = 0;
        switch (lemme[i]) {
        case u'é': autre = u'è'; break;
        case u'è': autre = u'é'; break;
        case u'i': autre = u'î'; break;
        case u'î': autre = u'i'; break;
        case u'u': autre = u'û'; break;
        case u'û': autre = u'u'; break;
        case u'-':
            candidates.insert(lemme.substr(0, i) + lemme.substr(i + 1));
            continue;
        default: continue;
        }
        std::u16string c = lemme;
        c[i] = autre;
        candidates.insert(c);
    }
    // Brings in the whole family from whichever member was asked: "tzar" leads to "tsar" and
    // "czar". The lemma itself may be added here, hence the erase that follows.
    std::u16string_view const courante = Courante(lemme);
    for (Paire const &p : kPaires)
        if (p.courante == courante && p.ancienne != p.courante) {
            candidates.insert(std::u16string(p.ancienne));
            candidates.insert(std::u16string(p.courante));
        }
    candidates.erase(lemme);
    return {candidates.begin(), candidates.end()};
}

bool VariantesLexique::EstLemme(std::u16string const &lemme, lexique::Categorie categorie) const
{
    std::vector<lexique::Lexique::Lecture> formes;
    lexique.Formes(nbk::ChaineN(std::u16string_view(lemme)), 0, formes, categorie);
    return !formes.empty();
}

// Finds or creates the lemma's variant in the set. It changes the set and prochainNumero, so the
// caller must hold the write lock. The set takes the new object; parLemme only points to it.
VarianteLexique *VariantesLexique::Variante(Jeu &jeu, std::u16string const &lemme, lexique::Categorie categorie) const
{
    VarianteLexique *&v = jeu.parLemme[lemme];
    if (v == nullptr) {
        v = new VarianteLexique(jeu.jeu.get(), jeu.cle.get(), this, lemme, categorie, prochainNumero++);
        jeu.jeu->PreteVariantes().insert(v);
        jeu.jeu->NouvelleVarianteAjoutee();
    }
    return v;
}

VarianteLexique const *VariantesLexique::Pour(std::u16string const &lemme, lexique::Categorie categorie) const
{
    if (langue != eLangue::Francais || lemme.empty() || categorie == lexique::Categorie::NomPropre)
        return nullptr;
    // Bounded, so that a worker's copy of a long text's lemmas stays small.
    if (tReponses.registre != numero || tReponses.reponses.size() >= kReponsesParFil) {
        // A new registry number or a full map empties the thread's copy, so it never mixes two
        // registries. The shared answers remain and refill it.
        tReponses.reponses.clear();
        tReponses.registre = numero;
    }
    CleReponse cleDuFil{lemme, static_cast<int>(categorie)};
    // Testing the iterator, not the pointer, lets a stored null count as an answer: this lemma is
    // known to have no variant.
    if (auto const trouvee = tReponses.reponses.find(cleDuFil); trouvee != tReponses.reponses.end())
        return trouvee->second;
    VarianteLexique const *const reponse = PourTous(lemme, categorie);
    tReponses.reponses.emplace(std::move(cleDuFil), reponse);
    return reponse;
}

VarianteLexique const *VariantesLexique::PourTous(std::u16string const &lemme, lexique::Categorie categorie) const
{
    auto const cleReponse = std::make_pair(lemme, static_cast<int>(categorie));
    {
        // The read lock must be released before the write lock is taken: a shared_mutex cannot be
        // upgraded, and the thread would block on itself.
        std::shared_lock<std::shared_mutex> lecture(verrou);
        if (auto const trouvee = reponses.find(cleReponse); trouvee != reponses.end())
            return trouvee->second;
    }
    std::unique_lock<std::shared_mutex> garde(verrou);
    // Another thread may have computed the answer between the two locks, so it is looked up again.
    if (auto const trouvee = reponses.find(cleReponse); trouvee != reponses.end())
        return trouvee->second;
    std::u16string const plie = Plie(lemme);
    std::vector<std::u16string> autres;
    // For "cuiller" the letter rules give "cûiller", which folds to "cuiller" and not to the key
    // "cuillére", so it is dropped; "cuillère" passes and is then checked in the lexicon.
    for (std::u16string const &c : Candidates(lemme))
        if (Plie(c) == plie && EstLemme(c, categorie))
            autres.push_back(c);
    VarianteLexique const *reponse = nullptr;
    if (!autres.empty()) {
        auto const cleJeu = std::make_pair(plie, static_cast<int>(categorie));
        // Map nodes do not move, so this reference and the variant pointers stay good when other
        // sets are added.
        Jeu &jeu = jeux[cleJeu];
        if (jeu.jeu == nullptr) {
            jeu.cle = std::make_unique<CleVariantesLexique>(plie, categorie);
            // The set is known again in a later session by its language, its
            // category and its folded spelling.
            jeu.jeu = std::make_unique<JeuDeVariantesImpl>(langue, static_cast<int32_t>(categorie), 1,
                                                           nbk::ChaineN(std::u16string_view(plie)));
        }
        reponse = Variante(jeu, lemme, categorie);
        for (std::u16string const &a : autres) {
            Variante(jeu, a, categorie);
            // An answer already stored is left as it is by emplace; the copies kept by the threads
            // rely on answers not changing.
            reponses.emplace(std::make_pair(a, static_cast<int>(categorie)), jeu.parLemme[a]);
        }
    }
    reponses.emplace(cleReponse, reponse);
    return reponse;
}

// Prefers the reading whose features equal those asked, and otherwise falls back on the first one
// the lexicon returned.
std::u16string VariantesLexique::Forme(VarianteLexique const &variante, uint32_t traits) const
{
    std::vector<lexique::Lexique::Lecture> formes;
    lexique.Formes(nbk::ChaineN(std::u16string_view(variante.Lemme())), traits, formes, variante.Categorie());
    for (lexique::Lexique::Lecture const &f : formes)
        if (f.traits == traits)
            return f.forme;
    return formes.empty() ? std::u16string() : formes.front().forme;
}

} // namespace modules
