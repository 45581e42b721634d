#include "libparlance/corrector/EtatDocumentCorrection.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include <boost/icl/interval_set.hpp>

#include "libcorekit/foundation/Synchro.h"
#include "libparlance/corrector/PhraseImpl.h"

template class boost::icl::interval_map<
    int32_t, uint32_t, boost::icl::partial_absorber, ICL_COMPARE_INSTANCE(ICL_COMPARE_DEFAULT, int32_t),
    ICL_COMBINE_INSTANCE(boost::icl::inplace_plus, uint32_t), ICL_SECTION_INSTANCE(boost::icl::inter_section, uint32_t),
    ICL_INTERVAL_INSTANCE(boost::icl::right_open_interval, int32_t, ICL_COMPARE_DEFAULT)>;

namespace {

using Intervalle = LanguesForceesPhrase::interval_type;
using Domaine = boost::icl::interval_set<int32_t, ICL_COMPARE_INSTANCE(ICL_COMPARE_DEFAULT, int32_t),
                                        ICL_INTERVAL_INSTANCE(boost::icl::right_open_interval, int32_t, ICL_COMPARE_DEFAULT)>;

int32_t Longueur(nbk::ChaineN const &texte)
{
    return static_cast<int32_t>(texte.Longueur());
}

uint32_t BitLangue(eLangue langue)
{
    return uint32_t(1) << (static_cast<uint32_t>(langue) & 31);
}

} // namespace

EtatDocumentCorrection::EtatDocumentCorrection(eLangue langue) : langueTexte(langue) {}

EtatDocumentCorrection::~EtatDocumentCorrection() = default;

uint64_t EtatDocumentCorrection::Cle(nbk::ChaineN const &texte)
{
    return static_cast<uint64_t>(texte.hash());
}

uint64_t EtatDocumentCorrection::CleDeVue(std::u16string_view texte)
{
    // The string's own hash, which the stored form files its entries under.
    if (texte.empty())
        return 0;
    uint64_t h = texte.size();
    for (char16_t c : texte)
        h = static_cast<uint64_t>(c) ^ (h >> 28) ^ (h << 4);
    return static_cast<uint64_t>(static_cast<std::size_t>(h));
}

nbk::ChaineN EtatDocumentCorrection::TexteDe(Phrase const &phrase)
{
    // Every sentence of a controller is the engine's own.
    return static_cast<PhraseImpl const &>(phrase).DonneTexteTexteur(false);
}

MaillonPhrase *EtatDocumentCorrection::Trouve(uint64_t cle)
{
    if (cle == 0)
        return nullptr;
    auto const it = maillons.find(cle);
    return it == maillons.end() ? nullptr : &it->second;
}

MaillonPhrase const *EtatDocumentCorrection::Trouve(uint64_t cle) const
{
    return const_cast<EtatDocumentCorrection *>(this)->Trouve(cle);
}

MaillonPhrase const *EtatDocumentCorrection::DonneMaillon(uint64_t cle) const
{
    return Trouve(cle);
}

EtatPhrase &EtatDocumentCorrection::EtatDe(MaillonPhrase &maillon, nbk::ChaineN const &texte)
{
    if (!maillon.etat) {
        liensSeulement = false;
        derniereListeFiable = false;
        maillon.etat = std::make_unique<EtatPhrase>();
        maillon.etat->texte = texte;
    }
    return *maillon.etat;
}

// ---- Ignored detections ----

void EtatDocumentCorrection::AjouteDetectionIgnoree(DetectionIgnoree const &detection,
                                                    nbk::ChaineN const &textePhrase)
{
    MaillonPhrase *m = Trouve(Cle(textePhrase));
    if (m == nullptr)
        return;
    EtatDe(*m, textePhrase).detectionsIgnorees.push_back(detection);
    ++nbDetectionsIgnorees;
}

void EtatDocumentCorrection::RetireDetectionIgnoree(DetectionIgnoree const &detection,
                                                    nbk::ChaineN const &textePhrase)
{
    MaillonPhrase *m = Trouve(Cle(textePhrase));
    if (m == nullptr || !m->etat)
        return;
    auto &liste = m->etat->detectionsIgnorees;
    auto const it = std::find(liste.begin(), liste.end(), detection);
    if (it == liste.end())
        return;
    liste.erase(it);
    --nbDetectionsIgnorees;
}

bool EtatDocumentCorrection::EstDetectionIgnoree(DetectionIgnoree const &detection,
                                                 nbk::ChaineN const &textePhrase) const
{
    MaillonPhrase const *m = Trouve(Cle(textePhrase));
    if (m == nullptr || !m->etat)
        return false;
    auto const &liste = m->etat->detectionsIgnorees;
    return std::find(liste.begin(), liste.end(), detection) != liste.end();
}

void EtatDocumentCorrection::RenommeTexte(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau)
{
    uint64_t const cleAncienne = Cle(ancien);
    uint64_t const cleNouvelle = Cle(nouveau);
    MaillonPhrase *m = Trouve(cleAncienne);
    // An empty text never has an entry: a sentence emptied keeps its old one,
    // which the next sentence list may still match.
    if (m == nullptr || cleNouvelle == 0)
        return;
    if (m->etat)
        ReporteEtatPhrase(*m, nouveau);
    ChangeCle(cleAncienne, cleNouvelle);
}

// ---- Fitting and moving a record ----

bool EtatDocumentCorrection::EstCompatibleAvec(EtatPhrase const &etat, nbk::ChaineN const &texte)
{
    nbk::ChaineN const &ancien = etat.texte;
    if (Synchro::SynchroDeCaracteres(texte, ancien).PhrasesSimilaires(true))
        return true;
    // Not similar as a whole: the record still fits when every stretch it
    // speaks of is still there, wherever it moved.
    int32_t const lg = Longueur(ancien);
    bool aucune = true;
    auto const contient = [&](int32_t debut, int32_t fin) {
        if (debut < 0 || fin > lg || fin < debut)
            return true;
        aucune = false;
        return texte.Contient(ancien.SousChaine(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
    };
    for (DetectionIgnoree const &d : etat.detectionsIgnorees)
        if (!contient(d.debut, d.fin))
            return false;
    for (auto const &segment : etat.languesForcees)
        if (!contient(segment.first.lower(), segment.first.upper()))
            return false;
    return !aucune;
}

bool EtatDocumentCorrection::ReporteEtatPhrase(MaillonPhrase &maillon, nbk::ChaineN const &nouveau)
{
    EtatPhrase &etat = *maillon.etat;
    nbk::ChaineN const &ancien = etat.texte;
    int32_t const lgAncien = Longueur(ancien);
    int32_t const lgNouveau = Longueur(nouveau);
    // For each character of the old text, its position in the new one or -1.
    std::vector<int> const position = Synchro::SynchroDeCaracteres(nouveau, ancien).Synchronise();
    auto const pos = [&](int32_t i) { return i >= 0 && i < lgAncien ? position[static_cast<std::size_t>(i)] : -1; };

    // A detection survives where its exact characters are found again at the
    // new place of its first one. The alignment is one for the whole sentence
    // and may pair a rewritten sentence's characters elsewhere; the
    // detection's characters, found once and only once in the new text, are
    // then taken where they are (the record was judged to fit because they
    // are there).
    auto const seuleOccurrence = [&](int32_t debut, int32_t fin) {
        std::u16string_view const motif = ancien.Prete().substr(static_cast<std::size_t>(debut),
                                                                static_cast<std::size_t>(fin - debut));
        std::u16string_view const texte = nouveau.Prete();
        std::size_t const p = motif.empty() ? std::u16string_view::npos : texte.find(motif);
        if (p == std::u16string_view::npos || texte.find(motif, p + 1) != std::u16string_view::npos)
            return -1;
        return static_cast<int32_t>(p);
    };
    auto &detections = etat.detectionsIgnorees;
    for (auto it = detections.begin(); it != detections.end();) {
        int32_t const debut = it->debut;
        int32_t const fin = it->fin;
        bool const valide = debut >= 0 && fin >= debut && fin <= lgAncien;
        int32_t p = pos(debut);
        bool garde = valide && p >= 0 && p + (fin - debut) <= lgNouveau &&
                     nouveau.ContientALaPos(static_cast<std::size_t>(p), ancien, static_cast<std::size_t>(debut),
                                            static_cast<std::size_t>(fin - debut), nbk::ChaineN::kMalgrayRien);
        if (!garde && valide) {
            p = seuleOccurrence(debut, fin);
            garde = p >= 0;
        }
        if (garde) {
            it->debut = p;
            it->fin = p + (fin - debut);
            ++it;
        } else {
            it = detections.erase(it);
            --nbDetectionsIgnorees;
        }
    }

    // A forced stretch survives when most of its characters are still there
    // and still mostly together.
    if (!etat.languesForcees.empty()) {
        LanguesForceesPhrase deplacees;
        for (auto const &[intervalle, valeur] : etat.languesForcees) {
            int32_t const debut = intervalle.lower();
            int32_t const fin = intervalle.upper();
            int32_t nb = 0;
            int32_t premier = -1;
            int32_t dernier = -1;
            for (int32_t i = std::max(debut, 0); i < std::min(fin, lgAncien); ++i) {
                if (pos(i) < 0)
                    continue;
                ++nb;
                if (premier < 0)
                    premier = i;
                dernier = i;
            }
            if (premier < 0)
                continue;
            float const densite = static_cast<float>(nb) / static_cast<float>(dernier - premier + 1);
            float const etendue = static_cast<float>(pos(dernier) + 1 - pos(premier));
            if (densite < 0.5f || (etendue - static_cast<float>(nb)) / etendue >= 0.5f)
                continue;
            int32_t const nouveauDebut = debut == 0 ? 0 : pos(premier);
            int32_t const nouvelleFin = fin == lgAncien ? lgNouveau : pos(dernier) + 1;
            if (nouveauDebut >= nouvelleFin)
                continue;
            Intervalle const iv = Intervalle(nouveauDebut, nouvelleFin);
            deplacees.erase(iv);
            deplacees += std::make_pair(iv, valeur);
        }
        if (deplacees.empty())
            --nbPhrasesAvecLanguesForcees;
        etat.languesForcees = std::move(deplacees);
    }

    if (etat.EstVide()) {
        maillon.etat.reset();
        return false;
    }
    etat.texte = nouveau;
    return true;
}

// ---- Entries and links ----

void EtatDocumentCorrection::Reference(uint64_t cle, int delta)
{
    MaillonPhrase *m = Trouve(cle);
    if (m == nullptr)
        return;
    int const n = int(m->nbReferences) + delta;
    m->nbReferences = static_cast<uint16_t>(std::clamp(n, 0, int(std::numeric_limits<uint16_t>::max())));
}

void EtatDocumentCorrection::Relie(uint64_t a, uint64_t b)
{
    if (a == 0 || b == 0)
        return;
    // Already linked, each counted at least once: unlinking and linking again
    // would give every count back as it was.
    if (MaillonPhrase const *ma = Trouve(a); ma != nullptr && ma->cleSuiv == b && ma->nbReferences > 0)
        if (MaillonPhrase const *mb = a == b ? ma : Trouve(b); mb != nullptr && mb->clePrec == a && mb->nbReferences > 0)
            return;
    if (MaillonPhrase *ma = Trouve(a)) {
        if (ma->cleSuiv != 0)
            Reference(ma->cleSuiv, -1);
        ma->cleSuiv = b;
        Reference(b, 1);
    }
    if (MaillonPhrase *mb = Trouve(b)) {
        if (mb->clePrec != 0)
            Reference(mb->clePrec, -1);
        mb->clePrec = a;
        Reference(a, 1);
    }
}

void EtatDocumentCorrection::ChangeCle(uint64_t ancienne, uint64_t nouvelle)
{
    if (ancienne == nouvelle || nouvelle == 0)
        return;
    auto it = maillons.find(ancienne);
    if (it == maillons.end())
        return;
    // Links naming the old key may stay, and a merge adds counts up.
    liensSeulement = false;
    derniereListeFiable = false;
    MaillonPhrase &m = it->second;
    if (MaillonPhrase *prec = Trouve(m.clePrec); prec != nullptr && prec->cleSuiv == ancienne)
        prec->cleSuiv = nouvelle;
    if (MaillonPhrase *suiv = Trouve(m.cleSuiv); suiv != nullptr && suiv->clePrec == ancienne)
        suiv->clePrec = nouvelle;

    auto const cible = maillons.find(nouvelle);
    if (cible == maillons.end()) {
        auto noeud = maillons.extract(it);
        noeud.key() = nouvelle;
        maillons.insert(std::move(noeud));
        return;
    }

    // The new text already has an entry (the edited sentence now reads like
    // another one): one entry holds both, so that nothing the user decided is
    // lost and the counts still match the records.
    MaillonPhrase deplace = std::move(m);
    maillons.erase(it);
    MaillonPhrase &garde = cible->second;
    garde.nbReferences = static_cast<uint16_t>(
        std::min<int>(int(garde.nbReferences) + int(deplace.nbReferences), std::numeric_limits<uint16_t>::max()));
    // The kept entry's own links stand; the moved entry's links are taken over
    // where the kept one has none, else released.
    if (garde.clePrec == 0)
        garde.clePrec = deplace.clePrec;
    else
        Reference(deplace.clePrec, -1);
    if (garde.cleSuiv == 0)
        garde.cleSuiv = deplace.cleSuiv;
    else
        Reference(deplace.cleSuiv, -1);

    if (!deplace.etat)
        return;
    if (!garde.etat) {
        garde.etat = std::move(deplace.etat);
        return;
    }
    EtatPhrase &recu = *deplace.etat;
    EtatPhrase &etat = *garde.etat;
    etat.detectionsIgnorees.insert(etat.detectionsIgnorees.end(), recu.detectionsIgnorees.begin(),
                                   recu.detectionsIgnorees.end());
    if (!recu.languesForcees.empty()) {
        if (etat.languesForcees.empty()) {
            etat.languesForcees = std::move(recu.languesForcees);
        } else {
            // The kept record's languages stand where it has some; the moved
            // one's fill the rest. Two records with languages became one.
            Domaine occupe;
            for (auto const &segment : etat.languesForcees)
                occupe += segment.first;
            recu.languesForcees -= occupe;
            etat.languesForcees += recu.languesForcees;
            --nbPhrasesAvecLanguesForcees;
        }
    }
}

std::vector<uint64_t> EtatDocumentCorrection::Voisins(uint64_t cle, bool precedents) const
{
    std::vector<uint64_t> voisins;
    MaillonPhrase const *m = Trouve(cle);
    for (int pas = 0; pas < 3 && m != nullptr; ++pas) {
        uint64_t const suivante = precedents ? m->clePrec : m->cleSuiv;
        m = Trouve(suivante);
        if (m == nullptr)
            break;
        if (m->etat && suivante != cle)
            voisins.push_back(suivante);
    }
    return voisins;
}

// ---- A new sentence list ----

struct EtatDocumentCorrection::FenetrePhrases {
    struct Case {
        // Into the list being taken, which outlives the window.
        TexteEtCle const *source = nullptr;
        uint64_t cle = 0;
        bool presente = false;
        // The entry filed under cle when it was looked up, while no key has
        // moved since; null to look it up again.
        MaillonPhrase *maillon = nullptr;
    };
    std::array<Case, 4> cases;
    std::size_t courante = 0;

    Case &Courante() { return cases[courante]; }
    // The case n places back (1 to 3); the one after the current case is the
    // sentence three places back.
    Case &Avant(std::size_t n) { return cases[(courante + 4 - n) % 4]; }
    Case &Apres() { return cases[(courante + 1) % 4]; }
    void Avance() { courante = (courante + 1) % 4; }
    // After a key moved, an entry held may be filed under another key or gone.
    void OublieMaillons()
    {
        for (Case &c : cases)
            c.maillon = nullptr;
        ++deplacements;
    }
    uint64_t deplacements = 0;
};

namespace {

// Twice this is below the counts' bound.
constexpr std::size_t kMaxMaillonsLiensSeuls = std::numeric_limits<uint16_t>::max() / 2;

// A sentence's text as TexteDe gives it (without the trailing blanks), read
// in place.
std::u16string_view VueTexte(PhraseImpl const &phrase)
{
    std::u16string_view const complet = phrase.DonneTexteTexteurInclBlancs().Prete();
    int32_t const lg = std::min<int32_t>(phrase.DonneLgDansTexteurExclBlancs(), int32_t(complet.size()));
    return complet.substr(0, std::size_t(std::max<int32_t>(lg, 0)));
}

} // namespace

void EtatDocumentCorrection::MemoriseCle(PhraseImpl const &phrase)
{
    if (!phrase.DonneCleTexteMemorisee())
        phrase.MemoriseCleTexte(CleDeVue(VueTexte(phrase)));
}

std::u16string_view EtatDocumentCorrection::TexteDeVue(TexteEtCle const &element)
{
    return element.phrase != nullptr ? VueTexte(*element.phrase) : element.texte;
}

// Each key kept by its sentence until its text changes: every take goes
// through every sentence, and reads a text only to key it or to move an entry
// to it.
template <typename Liste>
std::vector<EtatDocumentCorrection::TexteEtCle> EtatDocumentCorrection::TextesEtClesDe(Liste const &phrases)
{
    std::vector<TexteEtCle> textes;
    std::size_t const nb = phrases.size();
    textes.reserve(nb);
    // The records of a new text were made on other threads and lie apart:
    // each one's key is asked for a few dozen sentences ahead.
    constexpr std::size_t kAvance = 32;
    for (std::size_t i = 0; i < nb; ++i) {
        if (i + kAvance < nb)
            if (auto const &loin = phrases[i + kAvance])
                static_cast<PhraseImpl const &>(*loin).PrechargeCleTexte();
        auto const &p = phrases[i];
        if (!p) {
            textes.push_back({});
            continue;
        }
        auto const &phrase = static_cast<PhraseImpl const &>(*p);
        if (!phrase.DonneCleTexteMemorisee())
            phrase.MemoriseCleTexte(CleDeVue(VueTexte(phrase)));
        textes.push_back({{}, *phrase.DonneCleTexteMemorisee(), &phrase});
    }
    return textes;
}

template <typename Liste>
void EtatDocumentCorrection::MetsAJourListe(Liste const &phrases, std::size_t memesDebut, std::size_t memesFin)
{
    // The list's block captured by value: the compare of the kept keys with
    // the list's, which reads every sentence, holds it in a register.
    auto const cleDe = [donnees = phrases.data()](std::size_t i) -> uint64_t {
        auto const *p = donnees[i].get();
        if (p == nullptr)
            return 0;
        auto const &phrase = static_cast<PhraseImpl const &>(*p);
        if (!phrase.DonneCleTexteMemorisee()) [[unlikely]]
            phrase.MemoriseCleTexte(CleDeVue(VueTexte(phrase)));
        return *phrase.DonneCleTexteMemorisee();
    };
    if (RelieLocalement(phrases.size(), cleDe, memesDebut, memesFin))
        return;
    std::vector<TexteEtCle> const textes = TextesEtClesDe(phrases);
    MetsAJour(textes);
    RetiensListe(textes);
}

void EtatDocumentCorrection::MetsAJourPhrases(Phrases const &phrases)
{
    MetsAJourListe(phrases);
}

void EtatDocumentCorrection::MetsAJourPhrases(std::span<std::shared_ptr<PhraseImpl> const> phrases)
{
    MetsAJourListe(phrases);
}

void EtatDocumentCorrection::MetsAJourPhrases(std::span<std::shared_ptr<PhraseImpl> const> phrases,
                                              std::size_t memesDebut, std::size_t memesFin, std::size_t ancienneTaille)
{
    if (ancienneTaille != clesDerniereListe.size())
        memesDebut = memesFin = 0;
    MetsAJourListe(phrases, memesDebut, memesFin);
}

void EtatDocumentCorrection::MetsAJourTextes(std::vector<nbk::ChaineN> const &textes)
{
    std::vector<TexteEtCle> vues;
    vues.reserve(textes.size());
    for (nbk::ChaineN const &texte : textes)
        vues.push_back({texte.Prete(), Cle(texte)});
    if (RelieLocalement(vues.size(), [donnees = vues.data()](std::size_t i) { return donnees[i].cle; }))
        return;
    MetsAJour(vues);
    RetiensListe(vues);
}

void EtatDocumentCorrection::RetiensListe(std::vector<TexteEtCle> const &textes)
{
    // Past this size a count could reach its bound while links flip.
    if (maillons.size() > kMaxMaillonsLiensSeuls)
        liensSeulement = false;
    derniereListeFiable = liensSeulement;
    clesDerniereListe.clear();
    occurrencesFiables = false;
    occurrencesDerniereListe.clear();
    if (derniereListeFiable) {
        clesDerniereListe.reserve(textes.size());
        for (TexteEtCle const &t : textes)
            clesDerniereListe.push_back(t.cle);
    }
}

// With liensSeulement, relinking every sentence sets each text's previous and
// next keys to those of its last pair of non-empty neighbours in the list
// (the last Relie naming it wins, and Relie moves a count only from a link it
// replaces to the new one), and leaves every other entry's links alone; the
// counts come out as the numbers of links naming each entry. Between the last
// list and this one only the texts of the changed stretch, and the texts
// just around it, can have another last pair: the pairs wholly before the
// stretch and wholly after it are the same, in the same order. So only those
// texts are relinked, each to its last pair in the new list; new entries are
// made in list order, as a full relink makes them, so that the entries are
// stored in the same order.
template <typename CleDe>
bool EtatDocumentCorrection::RelieLocalement(std::size_t m, CleDe const &cleDe, std::size_t memesDebut,
                                             std::size_t memesFin)
{
    if (!derniereListeFiable || !liensSeulement)
        return false;
    std::vector<uint64_t> &cles = clesDerniereListe;
    std::size_t const n = cles.size();
    std::size_t const commun = std::min(n, m);
    // The keys known to be the same are the start of the compares below,
    // which go on from there as they would have come.
    std::size_t debut = std::min(memesDebut, commun);
    std::size_t fin = 0;
    {
        // Local copies, whose addresses never leave: the loops below keep
        // them in registers across the keying calls.
        // Four keys a step, then one: the same keys read up to the first
        // that differs.
        CleDe const cle = cleDe;
        uint64_t const *const anciennes = cles.data();
        auto const egale = [&](std::size_t ancienne, std::size_t nouvelle) {
            return anciennes[ancienne] == cle(nouvelle);
        };
        while (debut + 4 <= commun && egale(debut, debut) && egale(debut + 1, debut + 1) &&
               egale(debut + 2, debut + 2) && egale(debut + 3, debut + 3))
            debut += 4;
        while (debut < commun && egale(debut, debut))
            ++debut;
        // From the ends: a and b one past the last keys not yet compared.
        std::size_t const reste = commun - debut;
        fin = std::min(memesFin, reste);
        std::size_t a = n - fin;
        std::size_t b = m - fin;
        while (fin + 4 <= reste && egale(a - 1, b - 1) && egale(a - 2, b - 2) && egale(a - 3, b - 3) &&
               egale(a - 4, b - 4)) {
            fin += 4;
            a -= 4;
            b -= 4;
        }
        while (fin < reste && egale(a - 1, b - 1)) {
            ++fin;
            --a;
            --b;
        }
    }

    // The texts of both stretches, with one neighbour each side.
    constexpr std::size_t kMaxTouchees = 32;
    std::size_t const premier = debut > 0 ? debut - 1 : 0;
    if ((n - fin) - premier + (m - fin) - premier > kMaxTouchees)
        return false;
    if (maillons.size() + (m - fin - debut) > kMaxMaillonsLiensSeuls)
        return false;
    struct Touchee {
        uint64_t cle = 0;
        uint64_t prec = 0;
        uint64_t suiv = 0;
    };
    std::array<Touchee, kMaxTouchees + 2> touchees;
    std::size_t nbTouchees = 0;
    auto const ajoute = [&](std::vector<uint64_t> const &liste) {
        std::size_t const taille = liste.size();
        for (std::size_t i = premier; i < taille && i <= taille - fin; ++i) {
            uint64_t const cle = liste[i];
            if (cle == 0 || std::any_of(touchees.begin(), touchees.begin() + nbTouchees,
                                        [cle](Touchee const &t) { return t.cle == cle; }))
                continue;
            touchees[nbTouchees++].cle = cle;
        }
    };
    ajoute(cles);
    // The new stretch takes the old one's place among the keys kept, which
    // are the new list's from here on; the texts around it are in both.
    std::vector<uint64_t> milieu;
    milieu.reserve(m - fin - debut);
    for (std::size_t i = debut; i < m - fin; ++i)
        milieu.push_back(cleDe(i));
    if (occurrencesFiables) {
        for (std::size_t i = debut; i < n - fin && occurrencesFiables; ++i) {
            if (cles[i] == 0)
                continue;
            auto const it = occurrencesDerniereListe.find(cles[i]);
            // Never so while the counts follow the keys: counted again below.
            if (it == occurrencesDerniereListe.end())
                occurrencesFiables = false;
            else if (--it->second == 0)
                occurrencesDerniereListe.erase(it);
        }
        if (occurrencesFiables)
            for (uint64_t const cle : milieu)
                if (cle != 0)
                    ++occurrencesDerniereListe[cle];
    }
    cles.erase(cles.begin() + std::ptrdiff_t(debut), cles.begin() + std::ptrdiff_t(n - fin));
    cles.insert(cles.begin() + std::ptrdiff_t(debut), milieu.begin(), milieu.end());
    if (!occurrencesFiables) {
        occurrencesDerniereListe.clear();
        occurrencesDerniereListe.reserve(m);
        for (uint64_t const cle : cles)
            if (cle != 0)
                ++occurrencesDerniereListe[cle];
        occurrencesFiables = true;
    }
    ajoute(cles);

    // New texts get their entries, in list order.
    for (uint64_t const cle : milieu)
        if (cle != 0)
            maillons.try_emplace(cle);

    // Each text's last pairs: its occurrences read from the end of the list,
    // the first with a non-empty neighbour after it giving the next key, the
    // first with one before it the previous key. A text all of whose
    // occurrences lie in the new stretch and its neighbours is read there
    // alone; the others from the list's end, each until both keys are found
    // or its last occurrence is read (a text no longer in the list has none).
    std::size_t const finFenetre = std::min(m, m - fin + 1);
    std::array<uint32_t, kMaxTouchees + 2> nonLues{};
    std::array<bool, kMaxTouchees + 2> dansLaFenetre{};
    auto const indexDe = [&](uint64_t cle) {
        std::size_t t = 0;
        while (t < nbTouchees && touchees[t].cle != cle)
            ++t;
        return t;
    };
    for (std::size_t t = 0; t < nbTouchees; ++t) {
        auto const it = occurrencesDerniereListe.find(touchees[t].cle);
        nonLues[t] = it != occurrencesDerniereListe.end() ? it->second : 0;
    }
    {
        std::array<uint32_t, kMaxTouchees + 2> fenetre{};
        for (std::size_t i = premier; i < finFenetre; ++i)
            if (cles[i] != 0)
                if (std::size_t const t = indexDe(cles[i]); t < nbTouchees)
                    ++fenetre[t];
        for (std::size_t t = 0; t < nbTouchees; ++t)
            dansLaFenetre[t] = nonLues[t] == fenetre[t];
    }
    // The occurrence at i of touchee t read: true once t needs no more.
    auto const lis = [&](std::size_t i, std::size_t t) {
        Touchee &touchee = touchees[t];
        if (touchee.suiv == 0 && i + 1 < m && cles[i + 1] != 0)
            touchee.suiv = cles[i + 1];
        if (touchee.prec == 0 && i > 0 && cles[i - 1] != 0)
            touchee.prec = cles[i - 1];
        --nonLues[t];
        if (touchee.suiv != 0 && touchee.prec != 0)
            nonLues[t] = 0;
        return nonLues[t] == 0;
    };
    for (std::size_t i = finFenetre; i-- > premier;)
        if (cles[i] != 0)
            if (std::size_t const t = indexDe(cles[i]); t < nbTouchees && dansLaFenetre[t] && nonLues[t] > 0)
                lis(i, t);
    uint64_t filtre = 0;
    std::size_t restants = 0;
    for (std::size_t t = 0; t < nbTouchees; ++t)
        if (!dansLaFenetre[t] && nonLues[t] > 0) {
            ++restants;
            filtre |= uint64_t(1) << (touchees[t].cle & 63);
        }
    for (std::size_t i = m; i-- > 0 && restants > 0;) {
        uint64_t const cle = cles[i];
        if (cle == 0 || (filtre >> (cle & 63) & 1) == 0)
            continue;
        std::size_t const t = indexDe(cle);
        if (t == nbTouchees || dansLaFenetre[t] || nonLues[t] == 0)
            continue;
        if (lis(i, t))
            --restants;
    }

    // A text without such a pair keeps its links, as no Relie names it.
    for (std::size_t t = 0; t < nbTouchees; ++t) {
        MaillonPhrase &maillon = maillons.find(touchees[t].cle)->second;
        if (touchees[t].suiv != 0 && maillon.cleSuiv != touchees[t].suiv) {
            if (maillon.cleSuiv != 0)
                Reference(maillon.cleSuiv, -1);
            maillon.cleSuiv = touchees[t].suiv;
            Reference(touchees[t].suiv, 1);
        }
        if (touchees[t].prec != 0 && maillon.clePrec != touchees[t].prec) {
            if (maillon.clePrec != 0)
                Reference(maillon.clePrec, -1);
            maillon.clePrec = touchees[t].prec;
            Reference(touchees[t].prec, 1);
        }
    }
    return true;
}

void EtatDocumentCorrection::MetsAJour(std::vector<TexteEtCle> const &textes)
{
    // A one-sentence text edited in place keeps its record when it still fits.
    if (textes.size() == 1 && maillons.size() == 1 && textes[0].cle != 0) {
        MaillonPhrase const &seul = maillons.begin()->second;
        std::u16string_view const vue = TexteDeVue(textes[0]);
        if (seul.etat && seul.etat->texte.Prete() != vue) {
            nbk::ChaineN const nouveau(vue);
            if (EstCompatibleAvec(*seul.etat, nouveau)) {
                nbk::ChaineN const ancien = seul.etat->texte;
                RenommeTexte(ancien, nouveau);
                return;
            }
        }
    }

    FenetrePhrases fenetre;
    using Case = FenetrePhrases::Case;
    auto const deplaceVers = [this, &fenetre](uint64_t cle, Case &c) {
        MaillonPhrase *m = Trouve(cle);
        if (m == nullptr || !m->etat)
            return false;
        nbk::ChaineN const texte(TexteDeVue(*c.source));
        if (!EstCompatibleAvec(*m->etat, texte))
            return false;
        ReporteEtatPhrase(*m, texte);
        c.presente = true;
        ChangeCle(cle, c.cle);
        fenetre.OublieMaillons();
        return true;
    };
    // The entry of the sentence three places back, linked to the one before it.
    // Two entries already linked to each other, each counted, stay as they
    // are (as Relie finds): with both at hand, without looking them up.
    auto const relieEnArriere = [this, &fenetre](uint64_t cleAvant, MaillonPhrase const *maillonAvant) {
        Case &apres = fenetre.Apres();
        if (apres.cle != 0 && !apres.presente) {
            apres.maillon = &maillons.try_emplace(apres.cle).first->second;
            apres.presente = true;
        }
        MaillonPhrase const *const maillonApres = apres.maillon;
        bool const dejaRelies = maillonAvant != nullptr && maillonApres != nullptr && cleAvant != 0 &&
                                apres.cle != 0 && maillonAvant->cleSuiv == apres.cle &&
                                maillonAvant->nbReferences > 0 && maillonApres->clePrec == cleAvant &&
                                maillonApres->nbReferences > 0;
        if (!dejaRelies)
            Relie(cleAvant, apres.cle);
        fenetre.Avance();
    };

    for (TexteEtCle const &texte : textes) {
        Case &c = fenetre.Courante();
        uint64_t const cleAvant = c.cle;
        MaillonPhrase const *maillonAvant = c.maillon;
        uint64_t const deplacementsAvant = fenetre.deplacements;
        c.source = &texte;
        c.cle = texte.cle;
        c.maillon = Trouve(c.cle);
        c.presente = c.maillon != nullptr;

        // Where the three sentences before are all known (or empty), nothing
        // is looked for among a known sentence's old neighbours.
        bool inconnueAvant = false;
        for (std::size_t n = 1; n <= 3; ++n)
            inconnueAvant = inconnueAvant || (fenetre.Avant(n).cle != 0 && !fenetre.Avant(n).presente);
        if (c.presente && inconnueAvant) {
            // A known sentence: the unknown sentences just before it may be
            // edited versions of the sentences that came before it last time.
            std::vector<uint64_t> const precedents = Voisins(c.cle, true);
            bool trouve = false;
            for (std::size_t n = 1; n <= 3 && !trouve && !precedents.empty(); ++n) {
                Case &avant = fenetre.Avant(n);
                if (avant.cle == 0 || avant.presente)
                    continue;
                for (uint64_t cle : precedents)
                    if ((trouve = deplaceVers(cle, avant)))
                        break;
            }
        } else if (!c.presente && c.cle != 0) {
            // An unknown sentence may be an edited version of a sentence that
            // followed one of the known sentences just before it.
            std::vector<uint64_t> essayees;
            bool trouve = false;
            for (std::size_t n = 1; n <= 3 && !trouve; ++n) {
                Case &avant = fenetre.Avant(n);
                if (avant.cle == 0 || !avant.presente)
                    continue;
                for (uint64_t cle : Voisins(avant.cle, false)) {
                    if (std::find(essayees.begin(), essayees.end(), cle) != essayees.end())
                        continue;
                    essayees.push_back(cle);
                    if ((trouve = deplaceVers(cle, c)))
                        break;
                }
            }
        }
        if (fenetre.deplacements != deplacementsAvant)
            maillonAvant = nullptr;
        relieEnArriere(cleAvant, maillonAvant);
    }
    for (int tour = 0; tour < 3; ++tour)
        relieEnArriere(fenetre.Courante().cle, fenetre.Courante().maillon);
}

// ---- Languages ----

eLangue EtatDocumentCorrection::DonneLangue(std::optional<int32_t> zone) const
{
    if (!languesParZone || !zone)
        return langueTexte;
    auto const it = languesZones.find(*zone);
    return it == languesZones.end() ? eLangue::Invalide : it->second;
}

void EtatDocumentCorrection::ForceLangue(eLangue langue, std::optional<int32_t> zone, Phrases const &phrases)
{
    // Without the per-zone flag a zone's language is the text's: every
    // sentence changes language then, not only the zone's.
    bool const parZone = languesParZone && zone.has_value();
    if (parZone) {
        if (langue != eLangue::Invalide)
            languesZones[*zone] = langue;
        else
            languesZones.erase(*zone);
    } else {
        langueTexte = langue;
    }
    nbPhrasesAvecLanguesForcees = 0;
    for (auto &[cle, maillon] : maillons)
        if (maillon.etat)
            maillon.etat->languesForcees.clear();
    for (auto const &p : phrases)
        if (p && (!parZone || p->IndexZone() == *zone))
            p->ForceRecorrection();
}

void EtatDocumentCorrection::ForceLangueIntervallePhrase(nbk::ChaineN const &textePhrase, PositionTexte const &debut,
                                                         PositionTexte const &fin, eLangue langue)
{
    uint64_t const cle = Cle(textePhrase);
    MaillonPhrase *m = Trouve(cle);
    if (m == nullptr)
        return;
    int32_t const d = cle == debut.cle ? debut.decalage : 0;
    int32_t const f = cle == fin.cle ? fin.decalage : Longueur(textePhrase);
    if (d >= f)
        return;
    EtatPhrase &etat = EtatDe(*m, textePhrase);
    if (etat.languesForcees.empty())
        ++nbPhrasesAvecLanguesForcees;
    Intervalle const iv(d, f);
    etat.languesForcees.erase(iv);
    etat.languesForcees += std::make_pair(iv, BitLangue(langue));
}

uint32_t EtatDocumentCorrection::DonneLanguesIntervallePhrase(nbk::ChaineN const &textePhrase, int32_t zone,
                                                              PositionTexte const &debut,
                                                              PositionTexte const &fin) const
{
    uint64_t const cle = Cle(textePhrase);
    MaillonPhrase const *m = Trouve(cle);
    if (m == nullptr)
        return 0;
    int32_t const d = cle == debut.cle ? debut.decalage : 0;
    int32_t const f = cle == fin.cle ? fin.decalage : Longueur(textePhrase);
    uint32_t const parDefaut = BitLangue(DonneLangue(zone));
    if (!m->etat)
        return parDefaut;
    LanguesForceesPhrase langues;
    if (d < f)
        langues += std::make_pair(Intervalle(d, f), parDefaut);
    if (d < f) {
        for (auto const &segment : m->etat->languesForcees) {
            if (segment.first.upper() <= d || segment.first.lower() >= f)
                continue;
            langues.erase(segment.first);
            langues += segment;
        }
    }
    uint32_t bits = 0;
    for (auto const &segment : langues)
        bits |= segment.second;
    return bits;
}

void EtatDocumentCorrection::ForceLangueIntervalle(Phrases const &phrases, PositionTexte const &debut,
                                                   PositionTexte const &fin, eLangue langue)
{
    uint64_t const n = phrases.size();
    if (debut.rang > n)
        return;
    uint64_t const dernier = std::min<uint64_t>(uint64_t(fin.rang) + 1, n);
    for (uint64_t r = debut.rang; r < dernier; ++r)
        if (phrases[r])
            ForceLangueIntervallePhrase(TexteDe(*phrases[r]), debut, fin, langue);
    for (uint64_t r = debut.rang; r < n; ++r)
        if (phrases[r])
            phrases[r]->ForceRecorrection();
}

uint32_t EtatDocumentCorrection::DonneLanguesForceesIntervalle(Phrases const &phrases, PositionTexte const &debut,
                                                               PositionTexte const &fin) const
{
    uint64_t const n = phrases.size();
    if (debut.rang > n || debut.rang > fin.rang || (debut.rang == fin.rang && debut.decalage >= fin.decalage))
        return 0;
    uint64_t const dernier = std::min<uint64_t>(uint64_t(fin.rang) + 1, n);
    uint32_t bits = 0;
    for (uint64_t r = debut.rang; r < dernier; ++r)
        if (phrases[r])
            bits |= DonneLanguesIntervallePhrase(TexteDe(*phrases[r]), phrases[r]->IndexZone(), debut, fin);
    return bits;
}

LanguesForceesPhrase EtatDocumentCorrection::DonneLanguesForceesPhrase(nbk::ChaineN const &textePhrase) const
{
    MaillonPhrase const *m = Trouve(Cle(textePhrase));
    if (m == nullptr || !m->etat)
        return {};
    return m->etat->languesForcees;
}

// ---- Zones ----

void EtatDocumentCorrection::MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> const &chemins)
{
    // The zone that holds a path in the new map; the lowest when several do,
    // so that the answer does not depend on the map's order.
    auto const zoneDuChemin = [&chemins](nbk::ChaineN const &chemin) -> std::optional<int32_t> {
        std::optional<int32_t> zone;
        for (auto const &[z, c] : chemins)
            if (c == chemin && (!zone || z < *zone))
                zone = z;
        return zone;
    };
    std::map<int32_t, eLangue> const anciennes(languesZones.begin(), languesZones.end());
    std::unordered_map<int32_t, eLangue> nouvelles;
    std::unordered_map<int32_t, eLangue> gardees;
    for (auto const &[zone, langue] : anciennes) {
        auto const ancien = cheminsZones.find(zone);
        nbk::ChaineN const chemin = ancien == cheminsZones.end() ? nbk::ChaineN() : ancien->second;
        auto const nouveau = chemins.find(zone);
        if (nouveau != chemins.end() && nouveau->second == chemin) {
            gardees[zone] = langue;
        } else if (std::optional<int32_t> const cible = zoneDuChemin(chemin)) {
            nouvelles.try_emplace(*cible, langue);
        }
    }
    // A zone whose document stayed keeps its language over one that moved there.
    for (auto const &[zone, langue] : gardees)
        nouvelles[zone] = langue;
    languesZones = std::move(nouvelles);
    cheminsZones = chemins;
}

// ---- Whole state ----

void EtatDocumentCorrection::Vide()
{
    langueTexte = eLangue::Invalide;
    nbDetectionsIgnorees = 0;
    nbPhrasesAvecLanguesForcees = 0;
    maillons.clear();
    languesZones.clear();
    liensSeulement = true;
    derniereListeFiable = false;
    clesDerniereListe.clear();
    occurrencesFiables = false;
    occurrencesDerniereListe.clear();
}

bool EtatDocumentCorrection::EstASauver() const
{
    return langueTexte != eLangue::Invalide || !languesZones.empty() || nbDetectionsIgnorees > 0 ||
           nbPhrasesAvecLanguesForcees > 0;
}
