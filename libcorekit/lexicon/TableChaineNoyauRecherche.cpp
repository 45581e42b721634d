// The searches of the string tables: by word under comparison options and
// recovery callbacks, by prefix, by anagram, by wildcard pattern and through
// scored transformations. Every walk but the probabilistic one keeps an
// explicit stack of states; the state pushed last is explored first.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// The limit counts for searches whose flags carry kRechercheChronometree; they compare the clock
// with it between states and give back what they have found so far.
constexpr auto kDureeMaxRecherche = std::chrono::milliseconds(70);
// Pattern unit of the wildcard search for a word boundary: it takes one separator from the key, or
// takes nothing at the start or the end of a key.
constexpr char16_t kFrontiere = 0xCCCC;

// Adds two costs and holds the result at 255, so that a path that has become too expensive cannot
// wrap round and look cheap: 250 + 10 gives 255, not 4.
uint8_t SommeSaturee(uint32_t a, uint32_t b)
{
    uint32_t const s = a + b;
    return uint8_t(s > 255 ? 255 : s);
}

ChaineN::Malgray Options(uint64_t drapeaux)
{
    // The low seven bits alone reach the character comparison; the search tests the other flags
    // itself.
    return ChaineN::Malgray(uint32_t(drapeaux & 0x7F));
}

char16_t Normalise(char16_t c)
{
    return UniCaractere::NormaliseVarianteMinusculiseSansAccent(c);
}

// Calls f(node, offset, unit) for each character that can follow the place
// (node, offset): the next unit of the node's run, or the first unit of each
// child in sibling order. f answers false to stop.
template <typename F>
bool PourChaqueCandidat(TableChaineNoyau::Noeud const *n, uint32_t offset, F &&f)
{
    std::u16string_view const cars = n->Cars().Prete();
    if (offset < cars.size())
        return f(n, offset + 1, cars[offset]);
    for (TableChaineNoyau::Noeud const *e = n->PremierEnfant(); e != nullptr; e = e->Suivant()) {
        // Only the root has an empty run.
        if (e->Cars().EstVide())
            continue;
        // The child's first unit is the candidate itself, so the place after it is offset 1 in the
        // child.
        if (!f(e, 1, e->Cars().Prete()[0]))
            return false;
    }
    return true;
}

// A node is a key for its whole run, so EstClef means something only here. In a run of three
// units, offset 2 is still inside and offset 3 is the end; the root, whose run is empty, is at its
// end from offset 0.
bool FinDuNoeud(TableChaineNoyau::Noeud const *n, uint32_t offset)
{
    return offset >= n->Cars().Longueur();
}

} // namespace

bool TableChaineNoyau::_TempsEcoulay(Horloge::time_point debut)
{
    return Horloge::now() - debut > kDureeMaxRecherche;
}

// ---- Word and prefix searches ----

// One search of FormesPour or FormesCommencant: the word, the options and the
// path buffers, which every state of the walk shares.
struct TableChaineNoyau::Marche {
    char16_t const *mot = nullptr;
    // Runs parallel to mot: the same index must name the same character in both, since the
    // callback receives one index for the two.
    char16_t const *motNormalise = nullptr;
    uint64_t longueur = 0;
    _OptionRecherche options;
    // Zero means no limit, and ListePleine is then not called at all.
    uint64_t maximum = 0;
    void *donnees = nullptr;
    RecuperationForme recuperation = nullptr;
    bool prefixe = false;
    Horloge::time_point debut;
    // Set by TrouveTousLesEmplacements when the list is full, so that TrouveEmplacements ends the
    // whole walk and not just the current subtree.
    bool arret = false;
    // One buffer serves all the states because the walk goes depth first: whatever is explored
    // between the push and the pop of a state writes at or beyond that state's path length, so the
    // units below it are still its own. Exploring in another order would need a path for each
    // state.
    char16_t chemin[kLongueurMaxCheminMarche];
    char16_t cheminNormalise[kLongueurMaxCheminMarche];
};

// A place in the tree together with what has been read of the word on the way there. The character
// that led to the place travels in the state and is written to the path when the state is popped,
// because at push time its siblings would overwrite one another in the shared buffer.
struct TableChaineNoyau::EtatMarche {
    char16_t car = 0;
    bool aCar = false;
    bool aRemplacement = false;
    uint8_t cout = 0;
    uint32_t offset = 0;
    uint32_t longueurChemin = 0;
    // Units of the word already consumed, at most Marche::longueur. While a replacement is being
    // read, this already points behind the units it stands for.
    uint64_t index = 0;
    uint64_t indexRemplacement = 0;
    Noeud const *noeud = nullptr;
    // Each state has its own copy because the counters of letters to add or skip are spent branch
    // by branch. The flags are read from Marche.
    _OptionRecherche options;
    RecuperationFormeTransformation remplacement;

    // While this holds, the callback reads the replacement instead of the word. Once the last
    // replacement character is consumed it turns false by itself, and reading resumes in the word
    // at index.
    bool EnRemplacement() const { return aRemplacement && indexRemplacement < remplacement.nbRemplacement; }
};

// Hands over every key at or below a node, all with the same cost and consumed length. The caller
// must already have written the run of the starting node to m.chemin and counted it in
// longueurChemin. Returns true when at least one key was handed over, even if the walk was then
// cut short.
bool TableChaineNoyau::TrouveTousLesEmplacements(Marche &m, Noeud const *noeud, uint64_t longueurChemin,
                                                 uint8_t cout, uint64_t longueurConsommee) const
{
    bool const chronometre = (m.options.drapeaux & kRechercheChronometree) != 0;
    if (chronometre && _TempsEcoulay(m.debut))
        return false;
    // Held at the 16-bit maximum: 70000 becomes 65535 instead of wrapping to 4464.
    uint16_t const consommee = uint16_t(std::min<uint64_t>(longueurConsommee, 0xFFFF));
    struct Etat {
        Noeud const *noeud;
        // Path length before the node's own run is added, except for the first state, where the
        // run is already included.
        uint64_t longueur;
        bool premier;
    };
    std::vector<Etat> pile;
    pile.push_back({noeud, longueurChemin, true});
    bool trouve = false;
    while (!pile.empty()) {
        if (m.maximum != 0 && ListePleine(m.maximum, m.donnees)) {
            m.arret = true;
            return trouve;
        }
        if (chronometre && _TempsEcoulay(m.debut))
            return trouve;
        Etat const e = pile.back();
        pile.pop_back();
        uint64_t longueur = e.longueur;
        if (!e.premier) {
            std::u16string_view const cars = e.noeud->Cars().Prete();
            // A key longer than the path buffer is passed over with its subtree.
            if (longueur + cars.size() > kLongueurMaxCheminMarche)
                continue;
            // Siblings start from the same length and so overwrite each other's run while the
            // shared beginning stays. Under a node "ch", the children "at" and "ien" are both
            // written from position 2, giving "chat" and "chien".
            std::copy(cars.begin(), cars.end(), m.chemin + longueur);
            longueur += cars.size();
        }
        if (e.noeud->EstClef()) {
            AjouteForme(m.chemin, longueur, cout, consommee, e.noeud, m.donnees);
            trouve = true;
        }
        for (Noeud const *enfant = e.noeud->PremierEnfant(); enfant != nullptr; enfant = enfant->Suivant())
            pile.push_back({enfant, longueur, false});
    }
    return trouve;
}

// Walks the tree and the word together. A popped state writes its character, hands over the key if
// it has reached one, then shows each candidate character to the callback; each answer becomes a
// new state, and the counters of the options add further ones. A key reached along several paths
// is handed to AjouteForme once for each path.
bool TableChaineNoyau::TrouveEmplacements(Marche &m) const
{
    if (maRacine == nullptr)
        return false;
    uint64_t const f = m.options.drapeaux;
    RecuperationFormeTransformation reponses[RecuperationFormeParams::kNbReponsesMax];
    uint64_t nbReponses = 0;
    RecuperationFormeParams params;
    // The callback sees the path through these pointers, so they follow the buffers as states are
    // popped; params.longueurChemin must be brought up to date before each round of calls.
    params.chemin = m.chemin;
    params.cheminNormalise = m.cheminNormalise;
    params.drapeaux = uint32_t(f);
    params.reponses = reponses;
    params.nbReponses = &nbReponses;
    params.parametre = m.options.parametre;
    params.recuperation = m.recuperation;

    std::vector<EtatMarche> pile;
    EtatMarche depart;
    depart.noeud = maRacine;
    depart.options = m.options;
    pile.push_back(depart);
    bool trouve = false;

    while (!pile.empty()) {
        EtatMarche e = pile.back();
        pile.pop_back();
        // A state made by skipping a letter of the word has no character of its own: its path is
        // already complete in the buffer.
        if (e.aCar) {
            // A key longer than the path buffer is passed over.
            if (e.longueurChemin >= kLongueurMaxCheminMarche)
                continue;
            m.chemin[e.longueurChemin] = e.car;
            m.cheminNormalise[e.longueurChemin] = Normalise(e.car);
            ++e.longueurChemin;
        }
        Noeud const *n = e.noeud;
        std::u16string_view const cars = n->Cars().Prete();
        bool const enRemplacement = e.EnRemplacement();
        if (enRemplacement) {
            params.entree = e.remplacement.remplacement;
            params.entreeNormalisee = e.remplacement.remplacementNormalise;
            params.index = e.indexRemplacement;
            params.longueur = e.remplacement.nbRemplacement;
        } else {
            params.entree = m.mot;
            params.entreeNormalisee = m.motNormalise;
            params.index = e.index;
            params.longueur = m.longueur;

            // This test stands outside the replacement case, as the characters of a pending
            // replacement must still be found before the prefix counts as used up. An empty prefix
            // passes at the root and yields the keys of the whole table.
            if (m.prefixe && e.index == m.longueur) {
                // The prefix is used up: every key at or below the place.
                std::size_t const reste = cars.size() - std::min<std::size_t>(e.offset, cars.size());
                // The place may lie inside a run, and the rest of that run belongs to all the keys
                // below. With the prefix "cha" in a run "chat", offset 3 leaves one unit: "t" is
                // appended and the collection starts at length 4.
                if (e.longueurChemin + reste > kLongueurMaxCheminMarche)
                    continue;
                std::copy(cars.begin() + (cars.size() - reste), cars.end(), m.chemin + e.longueurChemin);
                if (TrouveTousLesEmplacements(m, n, e.longueurChemin + reste, e.cout, e.index))
                    trouve = true;
                if (m.arret)
                    return trouve;
                // Those keys are all there is below: looking further would
                // only hand them over again.
                continue;
            }
            if (FinDuNoeud(n, e.offset) && n->EstClef()) {
                // Letters that must be added and have not been yet keep a key from being reported
                // here, even when the word is used up.
                bool const aAjouter = (e.options.nbLettresAAjouter | e.options.nbConsonnesAAjouter |
                                       e.options.nbVoyellesAAjouter) != 0;
                // A key counts when the word is used up, at any point under kRecherchePartout, or,
                // under kRechercheDebutDeTexte, when the next unit of the word is a separator. In
                // a text of two words, a key of two units is reported at index 2 if the separator
                // stands there.
                bool signale = !aAjouter &&
                               (e.index == m.longueur || (f & kRecherchePartout) ||
                                ((f & kRechercheDebutDeTexte) && e.index > 0 && e.index < m.longueur &&
                                 UniCaractere::EstSeparateurDeMots(m.mot[e.index])));
                // One last unit may stay unread if it is an exclamation mark or a hyphen and the
                // table allows it: "aller!" finds the key "aller" with 5 units consumed out of 6.
                if (!signale && e.index + 1 == m.longueur) {
                    char16_t const dernier = m.mot[e.index];
                    signale = (monRecupereExclamation && dernier == u'!') ||
                              (monRecupereTiretPourPrefixes && UniCaractere::EstTiretOuTDU(dernier));
                }
                if (signale) {
                    if (m.maximum != 0 && ListePleine(m.maximum, m.donnees))
                        return trouve;
                    AjouteForme(m.chemin, e.longueurChemin, e.cout, uint16_t(std::min<uint64_t>(e.index, 0xFFFF)),
                                n, m.donnees);
                    trouve = true;
                }
            }
        }

        params.longueurChemin = e.longueurChemin;
        params.cout = e.cout;
        params.enRemplacement = enRemplacement ? 1 : 0;
        bool plein = false;
        PourChaqueCandidat(n, e.offset, [&](Noeud const *cible, uint32_t offsetCible, char16_t c) {
            if (m.maximum != 0 && ListePleine(m.maximum, m.donnees)) {
                plein = true;
                return false;
            }
            params.car = c;
            params.carNormalise = Normalise(c);
            // The answer buffer and its counter are shared by all the calls; without this reset,
            // the answers for one candidate would be read again for the next.
            nbReponses = 0;
            // Takes the key's character and consumes nothing of the word. The branches below start
            // from it and change just what they spend.
            EtatMarche base;
            base.car = c;
            base.aCar = true;
            base.noeud = cible;
            base.offset = offsetCible;
            base.longueurChemin = e.longueurChemin;
            base.index = e.index;
            base.cout = e.cout;
            base.options = e.options;
            // When the callback answers true, its answers alone decide: the options below are not
            // tried, and true without any answer drops the candidate.
            if (m.recuperation(params)) {
                // A callback's answers past ten, or replacements past six
                // characters, are never read.
                uint64_t const nb = std::min<uint64_t>(nbReponses, RecuperationFormeParams::kNbReponsesMax);
                for (uint64_t k = 0; k < nb; ++k) {
                    RecuperationFormeTransformation const &r = reponses[k];
                    EtatMarche s = base;
                    s.cout = SommeSaturee(e.cout, r.cout);
                    // Inside a replacement, consumption advances in the replacement and the word
                    // index stays where it is, since the replaced units were counted when the
                    // replacement began. A new replacement offered at this point is not taken up.
                    if (enRemplacement) {
                        s.aRemplacement = true;
                        s.remplacement = e.remplacement;
                        s.indexRemplacement = e.indexRemplacement + r.consomme;
                    } else {
                        // Held at the end of the word because the index is later used to read
                        // m.mot and to compute what is left.
                        s.index = std::min<uint64_t>(e.index + r.consomme, m.longueur);
                        // An answer that consumes 1 unit and gives 2 replacement characters moves
                        // index from 3 to 4 at once; the next two steps then match those
                        // characters before the word is read again at 4.
                        if (r.nbRemplacement != 0) {
                            s.aRemplacement = true;
                            s.remplacement = r;
                            s.remplacement.nbRemplacement = std::min<uint64_t>(
                                r.nbRemplacement, RecuperationFormeTransformation::kNbCarsRemplacement);
                            s.indexRemplacement = 0;
                        }
                    }
                    pile.push_back(s);
                }
                return true;
            }
            // The key's non-letters are passed over free of charge, without touching the counters.
            // FormesPour has taken the non-letters out of the word too, so a key "porte-clef" can
            // meet the word "porteclef".
            if ((f & kRechercheIgnoreNonLettres) && !UniCaractere::EstLettre(c)) {
                pile.push_back(base);
                return true;
            }
            _OptionRecherche const &o = e.options;
            // The branches from here on do not exclude each other: a consonant may be paid for by
            // the letter counter or by the consonant counter, and both possibilities are pushed
            // because either may be needed further down.
            if (o.nbLettresAAjouter != 0) {
                EtatMarche s = base;
                --s.options.nbLettresAAjouter;
                pile.push_back(s);
            }
            if (o.nbLettresPeutAjouter != 0) {
                EtatMarche s = base;
                --s.options.nbLettresPeutAjouter;
                // Optional additions and skips draw on each other's budget. With one of each, a
                // key may have one letter more or one letter less than the word, but not both;
                // changing one letter for another takes two of each.
                if (s.options.nbCarsASauter != 0)
                    --s.options.nbCarsASauter;
                pile.push_back(s);
            }
            if (o.nbConsonnesAAjouter != 0 && UniCaractere::EstConsonne(c)) {
                EtatMarche s = base;
                --s.options.nbConsonnesAAjouter;
                pile.push_back(s);
            }
            if (o.nbVoyellesAAjouter != 0 && UniCaractere::EstVoyelle(c)) {
                EtatMarche s = base;
                --s.options.nbVoyellesAAjouter;
                pile.push_back(s);
            }
            return true;
        });
        if (plein)
            return trouve;

        // Skips a unit of the word without moving in the tree. aCar must be cleared: the character
        // is already in the path, and writing it again would double it.
        if (e.options.nbCarsASauter != 0 && !enRemplacement && e.index < m.longueur) {
            EtatMarche s = e;
            s.aCar = false;
            s.car = 0;
            s.aRemplacement = false;
            s.index = e.index + 1;
            --s.options.nbCarsASauter;
            if (s.options.nbLettresPeutAjouter != 0)
                --s.options.nbLettresPeutAjouter;
            pile.push_back(s);
        }
    }
    return trouve;
}

namespace {

// The normalised twin of a word: the one given when it matches the word unit
// for unit, else computed.
ChaineN NormaliseMot(ChaineN const &mot, ChaineN const &donne)
{
    // The test compares lengths, not contents, so the caller answers for the twin it gives. An
    // empty one is always recomputed.
    if (!donne.EstVide() && donne.Longueur() == mot.Longueur())
        return donne;
    return mot.NormaliseVarianteMinusculiseSansAccent();
}

} // namespace

// Finds a plain word by going straight down the tree, without states or callback. It must report
// what the walk would report under the same empty options, including the hyphen and exclamation
// mark rule and the path limit.
bool TableChaineNoyau::FormesPourExactes(std::u16string_view mot, uint64_t maximum, void *donnees) const
{
    bool trouve = false;
    // Tries the first n units of the word as a key. False means that the list is full and that the
    // search must stop; a missing key gives true.
    auto signale = [&](std::size_t n) {
        // A key longer than the walk's path buffer is passed over.
        if (n > kLongueurMaxCheminMarche)
            return true;
        std::size_t apparies = 0;
        Noeud *precedent = nullptr, *noeud = nullptr, *parent = nullptr;
        if (!Descend(mot.substr(0, n), apparies, precedent, noeud, parent) || !noeud->EstClef())
            return true;
        if (maximum != 0 && ListePleine(maximum, donnees))
            return false;
        // The key equals the start of the word, so the word itself serves as the path, at cost 0.
        AjouteForme(mot.data(), n, 0, uint16_t(std::min<std::size_t>(n, 0xFFFF)), noeud, donnees);
        trouve = true;
        return true;
    };
    // The walk meets the shorter key first.
    if (!mot.empty()) {
        char16_t const dernier = mot.back();
        if ((monRecupereExclamation && dernier == u'!') ||
            (monRecupereTiretPourPrefixes && UniCaractere::EstTiretOuTDU(dernier)))
            if (!signale(mot.size() - 1))
                return trouve;
    }
    signale(mot.size());
    return trouve;
}

// Searches the word that starts at debut in the given text; debut equal to the length is accepted
// and searches the empty word. Consumed lengths handed to AjouteForme count from debut.
bool TableChaineNoyau::FormesPour(ChaineN const &motDonne, _OptionRecherche const &options, uint64_t maximum,
                                  void *donnees, RecuperationForme recuperation, uint64_t debut,
                                  ChaineN const &motNormalise) const
{
    if (maRacine == nullptr || debut > motDonne.Longueur())
        return false;
    // With no flag, no counter and the plain callback, there is a single path to follow, so the
    // direct descent replaces the walk. Any new option that changes what matches must be added to
    // this test, or it would be ignored here.
    if (options.drapeaux == 0 && options.nbCarsASauter == 0 && options.nbLettresAAjouter == 0 &&
        options.nbLettresPeutAjouter == 0 && options.nbConsonnesAAjouter == 0 && options.nbVoyellesAAjouter == 0 &&
        (recuperation == nullptr || recuperation == RecuperationFormeTelQuelAccepte))
        return FormesPourExactes(motDonne.Prete().substr(debut), maximum, donnees);
    uint64_t const f = options.drapeaux;
    ChaineN mot = motDonne;
    ChaineN normalise = NormaliseMot(mot, motNormalise);
    uint64_t n = mot.Longueur() - debut;
    if (recuperation == nullptr) {
        // A callback of the caller's may open many branches for each unit, so it is kept for words
        // up to a fixed length. Beyond it, a search at the start of a text reads just the first
        // part of the word, while the others fall back to exact matching.
        recuperation = RecuperationFormeTelQuelAccepte;
    } else if (n > kLongueurMaxMotRecuperation) {
        if (f & kRechercheDebutDeTexte)
            n = kLongueurMaxMotRecuperation;
        else
            recuperation = RecuperationFormeTelQuelAccepte;
    }
    // What lies before debut and after the searched part is copied unchanged, so the pointers
    // computed from debut stay valid. For "l'ami" with debut 0, n goes from 5 to 4 and the walk
    // reads "lami"; consumed lengths then refer to this shortened word.
    if (f & kRechercheIgnoreNonLettres) {
        // The same units go from both words, so they stay aligned.
        std::u16string_view const a = mot.Prete();
        std::u16string_view const b = normalise.Prete();
        std::u16string lettres(a.substr(0, debut)), lettresNormalisees(b.substr(0, debut));
        for (uint64_t i = debut; i < debut + n; ++i)
            if (UniCaractere::EstLettre(a[i])) {
                lettres += a[i];
                lettresNormalisees += b[i];
            }
        uint64_t const garde = lettres.size() - debut;
        lettres.append(a.substr(debut + n));
        lettresNormalisees.append(b.substr(debut + n));
        mot = ChaineN(std::u16string_view(lettres));
        normalise = ChaineN(std::u16string_view(lettresNormalisees));
        n = garde;
    }
    Marche m;
    // Marche keeps raw pointers into mot and normalise: both must stay alive and unchanged until
    // the walk returns.
    m.mot = mot.PreteUniCString() + debut;
    m.motNormalise = normalise.PreteUniCString() + debut;
    m.longueur = n;
    m.options = options;
    m.maximum = maximum;
    m.donnees = donnees;
    m.recuperation = recuperation;
    m.debut = Horloge::now();
    return TrouveEmplacements(m);
}

// Runs the same walk as FormesPour in prefix mode, where the end of the word starts a collection
// of the subtree. The callback is kept whatever the length of the prefix, and non-letters are not
// taken out of the prefix.
bool TableChaineNoyau::FormesCommencant(ChaineN const &prefixe, _OptionRecherche const &options, uint64_t maximum,
                                        void *donnees, RecuperationForme recuperation) const
{
    if (maRacine == nullptr)
        return false;
    ChaineN const normalise = prefixe.NormaliseVarianteMinusculiseSansAccent();
    Marche m;
    m.mot = prefixe.PreteUniCString();
    m.motNormalise = normalise.PreteUniCString();
    m.longueur = prefixe.Longueur();
    m.options = options;
    m.maximum = maximum;
    m.donnees = donnees;
    m.recuperation = recuperation != nullptr ? recuperation : RecuperationFormeTelQuelAccepte;
    m.prefixe = true;
    m.debut = Horloge::now();
    return TrouveEmplacements(m);
}

// ---- Anagrams ----

bool TableChaineNoyau::FormesPourAnagrammes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                                            void *donnees) const
{
    // Each state stores its remaining letters in an array of this fixed size, so a longer word
    // must not reach the walk.
    if (maRacine == nullptr || mot.Longueur() > kLongueurMaxAnagramme)
        return false;
    ChaineN lettres = mot;
    if (options.drapeaux & kRechercheLigatures)
        lettres.Deligature();
    if (options.drapeaux & kRechercheIgnoreNonLettres)
        lettres.EnleveCarNonAlpha();
    // Undone ligatures may have made the word longer.
    if (lettres.Longueur() > kLongueurMaxAnagramme)
        return false;
    return TrouveEmplacementsPourAnagrammes(lettres, options, maximum, donnees);
}

// Walks the tree with a bag of letters instead of a position in the word: each character of a key
// removes an equal letter from the bag, and a key is found when the bag is empty. The caller must
// keep the word within kLongueurMaxAnagramme.
bool TableChaineNoyau::TrouveEmplacementsPourAnagrammes(ChaineN const &mot, _OptionRecherche const &options,
                                                        uint64_t maximum, void *donnees) const
{
    uint64_t const f = options.drapeaux;
    ChaineN::Malgray const malgray = Options(f);
    struct Etat {
        char16_t car = 0;
        bool aCar = false;
        uint8_t nbRestantes = 0;
        char16_t restantes[kLongueurMaxAnagramme] = {};
        Noeud const *noeud = nullptr;
        uint32_t offset = 0;
        uint32_t longueurChemin = 0;
        _OptionRecherche options;

        // A copy without the letter at i.
        Etat Sans(std::size_t i) const
        {
            Etat s = *this;
            std::copy(restantes + i + 1, restantes + nbRestantes, s.restantes + i);
            --s.nbRestantes;
            return s;
        }
        // Tells whether the letter at i has no twin before it. Taking either "l" of "elle" leaves
        // the same bag, so trying one is enough; otherwise repeated letters would multiply
        // identical branches.
        bool PremiereOccurrence(std::size_t i) const
        {
            return std::find(restantes, restantes + i, restantes[i]) == restantes + i;
        }
    };
    char16_t chemin[kLongueurMaxChemin];
    // A key reached along several orders of the letters is handed over once.
    std::unordered_set<Noeud const *> signales;
    std::vector<Etat> pile;
    Etat depart;
    depart.nbRestantes = uint8_t(mot.Longueur());
    std::copy(mot.Prete().begin(), mot.Prete().end(), depart.restantes);
    depart.noeud = maRacine;
    depart.options = options;
    pile.push_back(depart);
    bool trouve = false;

    while (!pile.empty()) {
        Etat e = pile.back();
        pile.pop_back();
        if (e.aCar) {
            if (e.longueurChemin >= kLongueurMaxChemin)
                continue;
            chemin[e.longueurChemin++] = e.car;
        }
        Noeud const *n = e.noeud;
        // Mandatory additions must be spent, while optional additions and skips may be left over.
        if (FinDuNoeud(n, e.offset) && n->EstClef() && e.nbRestantes == 0 && e.options.nbLettresAAjouter == 0 &&
            e.options.nbConsonnesAAjouter == 0 && e.options.nbVoyellesAAjouter == 0 && !signales.count(n)) {
            if (maximum != 0 && ListePleine(maximum, donnees))
                return trouve;
            signales.insert(n);
            AjouteForme(chemin, e.longueurChemin, 0, 0, n, donnees);
            trouve = true;
        }
        bool plein = false;
        PourChaqueCandidat(n, e.offset, [&](Noeud const *cible, uint32_t offsetCible, char16_t c) {
            if (maximum != 0 && ListePleine(maximum, donnees)) {
                plein = true;
                return false;
            }
            // Works on its own copy of the state and moves it onto the candidate, so the branches
            // built from e do not disturb each other.
            auto avance = [&](Etat s) {
                s.car = c;
                s.aCar = true;
                s.noeud = cible;
                s.offset = offsetCible;
                return s;
            };
            for (std::size_t i = 0; i < e.nbRestantes; ++i)
                if (e.PremiereOccurrence(i) && UniCarEgalOption(c, e.restantes[i], malgray))
                    pile.push_back(avance(e.Sans(i)));
            _OptionRecherche const &o = e.options;
            // Unlike the word walk, this does not end the work on the candidate: the non-letter
            // may also be paid for by one of the counters below.
            if ((f & kRechercheIgnoreNonLettres) && !UniCaractere::EstLettre(c))
                pile.push_back(avance(e));
            if (o.nbLettresAAjouter != 0) {
                Etat s = avance(e);
                --s.options.nbLettresAAjouter;
                pile.push_back(s);
            }
            if (o.nbLettresPeutAjouter != 0) {
                Etat s = avance(e);
                --s.options.nbLettresPeutAjouter;
                // A branch uses either optional additions or skips: the first use of one cancels
                // the other. With one of each, "port" may reach "porte" or "por", but not "pore",
                // which needs both.
                s.options.nbCarsASauter = 0;
                pile.push_back(s);
            }
            if (o.nbConsonnesAAjouter != 0 && UniCaractere::EstConsonne(c)) {
                Etat s = avance(e);
                --s.options.nbConsonnesAAjouter;
                pile.push_back(s);
            }
            if (o.nbVoyellesAAjouter != 0 && UniCaractere::EstVoyelle(c)) {
                Etat s = avance(e);
                --s.options.nbVoyellesAAjouter;
                pile.push_back(s);
            }
            return true;
        });
        if (plein)
            return trouve;
        // Drops a letter from the bag and stays at the same place in the tree. Distinct letters
        // are enough here too, and aCar is cleared because the character is already in the path.
        if (e.options.nbCarsASauter != 0 && e.nbRestantes != 0) {
            for (std::size_t i = 0; i < e.nbRestantes; ++i) {
                if (!e.PremiereOccurrence(i))
                    continue;
                Etat s = e.Sans(i);
                s.aCar = false;
                --s.options.nbCarsASauter;
                s.options.nbLettresPeutAjouter = 0;
                pile.push_back(s);
            }
        }
    }
    return trouve;
}

// ---- Wildcards ----

bool TableChaineNoyau::FormesPourJoker(ChaineN const &motifDonne, uint64_t drapeaux, uint64_t maximum,
                                       void *donnees) const
{
    if (maRacine == nullptr)
        return false;
    ChaineN motif = motifDonne;
    if (drapeaux & kRechercheLigatures)
        motif.Deligature();
    std::u16string m(motif.Prete());
    // Two stars in a row mean the same as one but would split the same characters in several ways:
    // with "a**", either star could take the "b" of "ab", and that key would be handed over twice.
    // Three stars need two turns of the loop.
    for (std::size_t k; (k = m.find(u"**")) != std::u16string::npos;)
        m.erase(k, 1);
    return TrouveEmplacementsPourJoker(m, drapeaux, maximum, donnees);
}

// Moves through the pattern and the tree together. '&' takes a vowel, '#' a consonant, '?' and '_'
// one character and '*' any number; other units must be equal under the options. Steps that take
// no character of the key are pushed after the candidates.
bool TableChaineNoyau::TrouveEmplacementsPourJoker(std::u16string const &motif, uint64_t drapeaux, uint64_t maximum,
                                                   void *donnees) const
{
    ChaineN::Malgray const malgray = Options(drapeaux);
    Horloge::time_point const debut = Horloge::now();
    bool const chronometre = (drapeaux & kRechercheChronometree) != 0;
    struct Etat {
        char16_t car;
        bool aCar;
        bool arrete; // after a boundary at the end of a key: no more characters
        uint64_t indexMotif;
        Noeud const *noeud;
        uint32_t offset;
        uint32_t longueurChemin;
    };
    char16_t chemin[kLongueurMaxChemin];
    std::vector<Etat> pile;
    pile.push_back({0, false, false, 0, maRacine, 0, 0});
    bool trouve = false;

    while (!pile.empty()) {
        if (chronometre && _TempsEcoulay(debut))
            return trouve;
        Etat e = pile.back();
        pile.pop_back();
        if (e.aCar) {
            if (e.longueurChemin >= kLongueurMaxChemin)
                continue;
            chemin[e.longueurChemin++] = e.car;
        }
        Noeud const *n = e.noeud;
        bool const fin = FinDuNoeud(n, e.offset);
        bool const finDeClef = fin && n->EstClef();
        std::size_t const i = e.indexMotif;
        if (finDeClef && i == motif.size()) {
            if (maximum != 0 && ListePleine(maximum, donnees))
                return trouve;
            AjouteForme(chemin, e.longueurChemin, 0, 0, n, donnees);
            trouve = true;
        }
        // The pattern is used up, so no longer key below this place can match.
        if (i >= motif.size())
            continue;
        char16_t const p = motif[i];
        bool plein = false;
        if (!e.arrete) {
            PourChaqueCandidat(n, e.offset, [&](Noeud const *cible, uint32_t offsetCible, char16_t c) {
                if (maximum != 0 && ListePleine(maximum, donnees)) {
                    plein = true;
                    return false;
                }
                uint64_t pris = 0;
                bool prend = false;
                // Equality comes before the meaning of the symbols: a key that really contains '#'
                // matches the '#' of the pattern, which is then consumed.
                if (UniCarEgalOption(c, p, malgray)) {
                    prend = true;
                    pris = 1;
                } else if ((drapeaux & kRechercheLigatures) && UniCaractere::EstLigature(c)) {
                    uint64_t k = 0;
                    if (DeligatureEgalOptionPourJoker(c, motif.data() + i, motif.size() - i, malgray, &k, false) &&
                        k > 0) {
                        prend = true;
                        pris = std::min<uint64_t>(k, motif.size() - i);
                    }
                }
                if (!prend) {
                    bool const lettre = UniCaractere::EstLettre(c);
                    // Outside '*', a symbol takes letters and word separators; any other character
                    // is refused unless non-letters are ignored. Returning true goes on to the
                    // next candidate.
                    if (p != u'*' && !(drapeaux & kRechercheIgnoreNonLettres) && !lettre &&
                        !UniCaractere::EstSeparateurDeMots(c))
                        return true;
                    switch (p) {
                    case u'&':
                        prend = UniCaractere::EstVoyelle(c);
                        pris = 1;
                        break;
                    case u'#':
                        prend = UniCaractere::EstConsonne(c);
                        pris = 1;
                        break;
                    case kFrontiere:
                        prend = UniCaractere::EstSeparateurDeMots(c);
                        pris = 1;
                        break;
                    case u'?':
                    case u'_':
                        prend = true;
                        pris = 1;
                        break;
                    case u'*':
                        // The star stays current after taking a character, hence 0 units consumed,
                        // and can take the next one. Without kRechercheIgnoreNonLettres it stops
                        // at the first non-letter.
                        prend = lettre || (drapeaux & kRechercheIgnoreNonLettres);
                        pris = 0;
                        break;
                    default:
                        break;
                    }
                }
                if (prend)
                    pile.push_back({c, true, false, i + pris, cible, offsetCible, e.longueurChemin});
                return true;
            });
        }
        if (plein)
            return trouve;
        // These steps advance in the pattern alone: a star ends, or a boundary holds at the edge
        // of a key.
        bool const racine = n == maRacine && e.offset == 0;
        if (p == u'*' || (p == kFrontiere && (racine || finDeClef))) {
            // After a boundary at the end of a key, no more characters may follow. Otherwise the
            // pattern "chat", boundary, "s" would find "chats" if "chat" is also a key, with the
            // boundary in the middle of the word. At the root the boundary opens the key, so the
            // walk must go on.
            bool const arrete = e.arrete || (p == kFrontiere && finDeClef && !racine);
            pile.push_back({0, false, arrete, i + 1, n, e.offset, e.longueurChemin});
        }
    }
    return trouve;
}

// ---- Scored transformations ----

// One probabilistic search: the word, the path and the error transformations
// applied along it, shared by every level of the exploration.
struct TableChaineNoyau::ExplorationProbabiliste {
    using TR = ProbabiliteTransformation::TR;
    using TRd = ProbabiliteTransformation::TRd;

    TableChaineNoyau const &table;
    char16_t const *mot;
    uint64_t longueur;
    ChaineN::Malgray options;
    uint64_t maximum;
    // Must not exceed kNbMaxTransformationsErreur, the size of appliquees; FormesProbabilistes
    // sees to it.
    uint64_t maxErreurs;
    void *donnees;
    ProbabiliteTransformation const &probabilites;
    bool chronometre;
    Horloge::time_point debut;
    bool arret = false;
    char16_t chemin[kLongueurMaxChemin] = {};
    // Used as a stack: an error is pushed before its branch is explored and removed after it, so
    // the first nbAppliquees entries describe the current path.
    TRd appliquees[kNbMaxTransformationsErreur] = {};
    uint64_t nbAppliquees = 0;

    // Continues from unit a of the word at the given place, with the score summed so far. Each
    // transformation consumes some units and gives a replacement to follow in the tree; the
    // recursion ends when the word is used up, and a key is handed over if the place is the end of
    // one.
    bool Explore(uint64_t a, Noeud const *n, uint32_t offset, uint64_t longueurChemin, double score)
    {
        if (a == longueur) {
            if (!FinDuNoeud(n, offset) || !n->EstClef())
                return false;
            table.AjouteFormeProbabiliste(chemin, longueurChemin, appliquees, nbAppliquees, score, maximum, n,
                                          donnees);
            return true;
        }
        // Comes after the end-of-word case, so a key already reached is handed over even when time
        // runs out. The assignment in the condition is intended: it records the stop for all the
        // levels above.
        if (arret || (chronometre && (arret = _TempsEcoulay(debut))))
            return false;
        ProbabiliteTransformation::ListeTR const *liste = nullptr;
        probabilites.DonneTransformations(mot, a, longueur, liste);
        if (liste == nullptr)
            return false;
        bool trouve = false;
        for (TR const &t : *liste) {
            // Both breaks give up the rest of the list, so the list must have its errors after the
            // ordinary transformations and its scores in decreasing order.
            bool const erreur = t.EstErreur();
            if (erreur && nbAppliquees >= maxErreurs)
                break;
            // The threshold is asked for again each time, as it may change with the results
            // already collected. With a threshold of -5, a score of -3 and a transformation at
            // -2.5, the sum -5.5 falls below and the branch is cut. Cutting on a partial score
            // supposes that later transformations do not raise it.
            if (table.SeuilProbabilite(maximum, donnees) > score + t.score)
                break;
            // a never exceeds longueur, so the subtraction cannot wrap; comparing a + t.consomme
            // instead could overflow.
            if (t.consomme > longueur - a)
                continue;
            // Consuming nothing and adding nothing would come back here for ever.
            if (t.consomme == 0 && t.remplacement.EstVide())
                continue;
            if (erreur)
                appliquees[nbAppliquees++] = TRd(t, a, ChaineN(mot + a, t.consomme));
            uint64_t const suivant = a + t.consomme;
            // An empty replacement deletes the consumed units: the word advances while the place
            // in the tree and the path stay the same. It must not go to SuitRemplacement, which
            // reads the first character at once.
            if (t.remplacement.EstVide())
                trouve |= Explore(suivant, n, offset, longueurChemin, score + t.score);
            else
                trouve |= SuitRemplacement(n, offset, t.remplacement, 0, suivant, longueurChemin, score + t.score);
            if (erreur)
                --nbAppliquees;
            if (arret)
                break;
        }
        return trouve;
    }

    // Follows the replacement's characters from the place, every candidate
    // equal to the next one under the options, then explores where it ends.
    bool SuitRemplacement(Noeud const *n, uint32_t offset, ChaineN const &remplacement, std::size_t k,
                          uint64_t suivant, uint64_t longueurChemin, double score)
    {
        if (longueurChemin >= kLongueurMaxChemin)
            return false;
        char16_t const voulu = remplacement[k];
        bool trouve = false;
        // Several children may equal the wanted character, for instance with and without an accent
        // if the options allow it, and each is followed. They all write at the same position of
        // the path, one after the other.
        PourChaqueCandidat(n, offset, [&](Noeud const *cible, uint32_t offsetCible, char16_t c) {
            if (!UniCarEgalOption(c, voulu, options))
                return true;
            chemin[longueurChemin] = c;
            if (k + 1 == remplacement.Longueur())
                trouve |= Explore(suivant, cible, offsetCible, longueurChemin + 1, score);
            else
                trouve |= SuitRemplacement(cible, offsetCible, remplacement, k + 1, suivant, longueurChemin + 1, score);
            // Stops the remaining candidates once time has run out.
            return !arret;
        });
        return trouve;
    }
};

bool TableChaineNoyau::FormesProbabilistes(ChaineN const &motDonne, _OptionRecherche const &options,
                                           uint64_t maximum, uint64_t maxErreurs, void *donnees,
                                           ProbabiliteTransformation const &probabilites) const
{
    if (maRacine == nullptr)
        return false;
    ChaineN mot = motDonne;
    if (options.drapeaux & kRechercheLigatures)
        mot.Deligature();
    // The path buffer bounds every key; a longer word cannot be one.
    if (mot.Longueur() > kLongueurMaxChemin)
        return false;
    // On the heap: the path buffer is large.
    std::unique_ptr<ExplorationProbabiliste> exploration(new ExplorationProbabiliste{
        *this, mot.PreteUniCString(), mot.Longueur(), Options(options.drapeaux), maximum,
        std::min(maxErreurs, kNbMaxTransformationsErreur), donnees, probabilites,
        (options.drapeaux & kRechercheChronometree) != 0, Horloge::now()});
    // Starts at unit 0 of the word, at the root, with an empty path. Scores are added along the
    // path, so the neutral starting value is 0. The exploration points into mot, which must not
    // change before this returns.
    return exploration->Explore(0, maRacine, 0, 0, 0.0);
}

} // namespace nbk
