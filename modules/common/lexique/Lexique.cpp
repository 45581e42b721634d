#include "modules/common/lexique/Lexique.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormatLexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"

namespace lexique {

namespace {

// The identity of the next lexicon opened.
std::atomic<uint64_t> gProchainIdent{1};

[[noreturn]] void Abime(char const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

uint64_t LisLE(unsigned char const *p, unsigned n)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// Runs a reading step; the errors that the library's readers raise on bad bytes
// (a number cut by the end of the data, an index outside a table, a version or
// width they refuse) all mean a damaged lexicon here.
template <typename F>
decltype(auto) Protege(F &&f)
{
    try {
        return f();
    } catch (nbk::exceptions::TableNonValide const &) {
        throw;
    } catch (nbk::exceptions::Exception const &e) {
        throw nbk::exceptions::TableNonValide(UniChaine(u"Lexique : ") + e.MessageComplet());
    }
}

// The numbers of one record, decoded in place from the bytes that its
// section lends (a verb's tables read hundreds of them), never past the
// section's data.
class NombresEnPlace {
public:
    explicit NombresEnPlace(nbk::DonneesIndexeesParNo::Octets const &o) : octet(o.debut), reste(o.taille) {}
    uint64_t Reste() const { return reste; }
    // The next number; one cut by the end of the section is damage.
    uint64_t Lis(char const *explication)
    {
        // Most numbers of a record (categories, regions, small counts) take
        // one byte, its high bit set: read here, not through the call.
        if (reste != 0 && (*octet & 0x80u) != 0) {
            uint64_t const court = *octet & 0x7Fu;
            ++octet;
            --reste;
            return court;
        }
        // Most of the others (lemma numbers, features) take two or three
        // bytes, 01 or 001 leading: decoded here as the library decodes them,
        // after the values that fewer bytes hold.
        if (reste >= 2 && (*octet & 0xC0u) == 0x40u) {
            uint64_t const v = ((uint64_t(*octet & 0x3Fu) << 8) | octet[1]) + (uint64_t(1) << 7);
            octet += 2;
            reste -= 2;
            return v;
        }
        if (reste >= 3 && (*octet & 0xE0u) == 0x20u) {
            uint64_t const v = ((uint64_t(*octet & 0x1Fu) << 16) | (uint64_t(octet[1]) << 8) | octet[2]) +
                               (uint64_t(1) << 7) + (uint64_t(1) << 14);
            octet += 3;
            reste -= 3;
            return v;
        }
        uint64_t v = 0;
        unsigned const n = nbk::SerialiseurVarElias::DecodeEnPlace(octet, reste, &v);
        if (n == 0)
            Abime(explication);
        octet += n;
        reste -= n;
        return v;
    }

private:
    unsigned char const *octet;
    uint64_t reste;
};

} // namespace

struct Lexique::Enregistrement {
    uint8_t classe = 0;
    struct L {
        uint32_t lemme, traits;
        Categorie categorie;
        Region region;
    };
    std::vector<L> lectures;
};

Lexique::Lexique(UniChemin const &chemin) : ident(gProchainIdent.fetch_add(1, std::memory_order_relaxed))
{
    fichier = std::make_unique<nbk::FichierMMap>(chemin, 0);
    uint64_t const n = fichier->Taille();
    if (n < kTailleEntete)
        Abime("Lexique : fichier tronqué avant la fin de l'en-tête");
    fichier->Positionne(0);
    Ouvre(static_cast<unsigned char const *>(fichier->Ptr()), n);
    // Checking the automata read both of them whole; the look-ups need only
    // the nodes of the words they meet.
    fichier->RelachePages();
}

Lexique::Lexique(nbk::FluxEntreeMemoire *flux) : ident(gProchainIdent.fetch_add(1, std::memory_order_relaxed))
{
    if (flux == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    uint64_t const n = flux->Taille();
    if (n < kTailleEntete)
        Abime("Lexique : fichier tronqué avant la fin de l'en-tête");
    flux->Positionne(0);
    Ouvre(static_cast<unsigned char const *>(flux->Ptr()), n);
}

// An open-addressed table of twice as many slots as words, each slot empty
// or pointing at a word and its readings that are never changed again: a
// reader needs no lock, and a word, once in, stays where it is until the
// lexicon is freed (no thread reads the lexicon then).
struct Lexique::LecturesPartagees {
    struct Mot {
        std::size_t empreinte;
        std::u16string texte;
        std::vector<Lecture> lectures;
    };
    static constexpr std::size_t kCases = 2 * LecturesMemorisees::kPartagesMax;
    static_assert((kCases & (kCases - 1)) == 0, "a power of two, for the mask");

    std::unique_ptr<std::atomic<Mot *>[]> cases{new std::atomic<Mot *>[kCases]};
    // Words in, or about to be: a place is taken before the word goes in.
    std::atomic<std::size_t> nbMots{0};

    LecturesPartagees()
    {
        for (std::size_t k = 0; k < kCases; ++k)
            cases[k].store(nullptr, std::memory_order_relaxed);
    }
    LecturesPartagees(LecturesPartagees const &) = delete;
    LecturesPartagees &operator=(LecturesPartagees const &) = delete;
    ~LecturesPartagees()
    {
        for (std::size_t k = 0; k < kCases; ++k)
            delete cases[k].load(std::memory_order_relaxed);
    }

    // The readings kept for texte, or null.
    std::vector<Lecture> const *Trouve(std::u16string const &texte, std::size_t empreinte) const
    {
        for (std::size_t k = empreinte & (kCases - 1);; k = (k + 1) & (kCases - 1)) {
            Mot const *mot = cases[k].load(std::memory_order_acquire);
            if (mot == nullptr)
                return nullptr;
            if (mot->empreinte == empreinte && mot->texte == texte)
                return &mot->lectures;
        }
    }

    // Keeps the readings of texte unless the table is full; gives those kept
    // (another thread's, when it put the same word in first), or null.
    std::vector<Lecture> const *Garde(std::u16string const &texte, std::size_t empreinte,
                                      std::vector<Lecture> &lectures)
    {
        // Never more than half the slots taken, so that every probe ends on
        // an empty slot. The word is made before its place is taken: a
        // failed allocation leaves no place taken for nothing.
        if (nbMots.load(std::memory_order_relaxed) >= LecturesMemorisees::kPartagesMax)
            return nullptr;
        auto nouveau = std::make_unique<Mot>(Mot{empreinte, texte, std::move(lectures)});
        if (nbMots.fetch_add(1, std::memory_order_relaxed) >= LecturesMemorisees::kPartagesMax) {
            nbMots.fetch_sub(1, std::memory_order_relaxed);
            lectures = std::move(nouveau->lectures);
            return nullptr;
        }
        for (std::size_t k = empreinte & (kCases - 1);; k = (k + 1) & (kCases - 1)) {
            Mot *attendu = nullptr;
            if (cases[k].compare_exchange_strong(attendu, nouveau.get(), std::memory_order_acq_rel,
                                                 std::memory_order_acquire))
                return &nouveau.release()->lectures;
            if (attendu->empreinte == empreinte && attendu->texte == texte) {
                // The same word, put in meanwhile: its place goes back.
                nbMots.fetch_sub(1, std::memory_order_relaxed);
                lectures = std::move(nouveau->lectures);
                return &attendu->lectures;
            }
        }
    }
};

Lexique::~Lexique() = default;

Lexique::LecturesPartagees &Lexique::Partagees() const
{
    std::call_once(partageesFaites, [this] { partagees = std::make_unique<LecturesPartagees>(); });
    return *partagees;
}

uint32_t Lexique::NbFormes() const { return automateFormes->NombreDeFormes(); }
uint32_t Lexique::NbLemmes() const { return automateLemmes->NombreDeFormes(); }

void Lexique::Ouvre(unsigned char const *octets, uint64_t n)
{
    if (octets == nullptr)
        Abime("Lexique : données illisibles");
    taille = n;
    if (!std::equal(kMagique, kMagique + 4, octets))
        Abime("Lexique : ce n'est pas un fichier de lexique");
    if (LisLE(octets + 4, 2) != kVersionMajeure)
        Abime("Lexique : version non gérée");
    // A file of an older minor version cannot hold the features added since.
    uint64_t const mineure = LisLE(octets + 6, 2);
    traitsAdmis = mineure == 0 ? traits::kTousVersion0 : traits::kTous;
    entreesPresentes = mineure >= kMineureEntrees;
    uint64_t const tailleEntete = entreesPresentes ? kTailleEnteteEntrees : kTailleEntete;
    if (n < tailleEntete)
        Abime("Lexique : fichier tronqué avant la fin de l'en-tête");
    unsigned char const *l = octets + 8;
    std::size_t lettres = 0;
    while (lettres < kTailleLangue && l[lettres] != 0) {
        unsigned char const c = l[lettres];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            Abime("Lexique : code de langue non valide");
        ++lettres;
    }
    for (std::size_t k = lettres; k < kTailleLangue; ++k)
        if (l[k] != 0)
            Abime("Lexique : code de langue non valide");
    if (lettres == 0)
        Abime("Lexique : code de langue vide");
    langue.assign(reinterpret_cast<char const *>(l), lettres);
    nbLectures = static_cast<uint32_t>(LisLE(octets + 12, 4));

    uint64_t const posF = LisLE(octets + 16, 8), tailleF = LisLE(octets + 24, 8);
    uint64_t const posL = LisLE(octets + 32, 8), tailleL = LisLE(octets + 40, 8);
    auto const dedans = [n, tailleEntete](uint64_t p, uint64_t t) { return p >= tailleEntete && p <= n && t <= n - p; };
    if (!dedans(posF, tailleF) || !dedans(posL, tailleL))
        Abime("Lexique : section hors du fichier");
    auto const chevauchent = [](uint64_t p1, uint64_t t1, uint64_t p2, uint64_t t2) { return p1 < p2 + t2 && p2 < p1 + t1; };
    if (chevauchent(posF, tailleF, posL, tailleL))
        Abime("Lexique : sections qui se chevauchent");
    if (entreesPresentes) {
        uint64_t const posE = LisLE(octets + 48, 8), tailleE = LisLE(octets + 56, 8);
        if (!dedans(posE, tailleE))
            Abime("Lexique : section hors du fichier");
        if (chevauchent(posE, tailleE, posF, tailleF) || chevauchent(posE, tailleE, posL, tailleL))
            Abime("Lexique : sections qui se chevauchent");
        if (tailleE % kTailleEntree != 0 || tailleE / kTailleEntree > 0xFFFFFFFEull)
            Abime("Lexique : section des entrées de taille non valide");
        entrees = octets + posE;
        nbEntrees = static_cast<uint32_t>(tailleE / kTailleEntree);
    }

    // Each section is read through a buffer that lends exactly its bytes, so
    // that no reader of one section can reach past it.
    auto const section = [octets](uint64_t p, uint64_t t) {
        return std::make_unique<nbk::TamponMemoire>(const_cast<char *>(reinterpret_cast<char const *>(octets + p)), t,
                                                    false);
    };
    sectionFormes = section(posF, tailleF);
    sectionLemmes = section(posL, tailleL);
    Protege([&] {
        automateFormes = std::make_unique<nbk::AutomateAcycliqueMin>(sectionFormes.get(), 0);
        automateLemmes = std::make_unique<nbk::AutomateAcycliqueMin>(sectionLemmes.get(), 0);
        donneesFormes =
            std::make_unique<nbk::DonneesIndexeesParNo>(sectionFormes.get(), automateFormes->DonneTailleTotal());
        donneesLemmes =
            std::make_unique<nbk::DonneesIndexeesParNo>(sectionLemmes.get(), automateLemmes->DonneTailleTotal());
    });
    if (automateFormes->DonneTailleTotal() + donneesFormes->DonneTailleTotal() != tailleF ||
        automateLemmes->DonneTailleTotal() + donneesLemmes->DonneTailleTotal() != tailleL)
        Abime("Lexique : section dont les parties ne font pas la taille");
    if (donneesFormes->DonneNombreInfo() != automateFormes->NombreDeFormes() ||
        donneesLemmes->DonneNombreInfo() != automateLemmes->NombreDeFormes())
        Abime("Lexique : nombre d'enregistrements différent du nombre de mots");
}

void Lexique::LisForme(uint32_t no, Enregistrement &e) const
{
    if (no >= donneesFormes->DonneNombreInfo())
        Abime("Lexique : numéro de forme hors du lexique");
    nbk::DonneesIndexeesParNo::Octets const o =
        Protege([&] { return donneesFormes->OctetsPourNo(static_cast<int>(no)); });
    LisForme(o.debut, o.taille, e);
}

void Lexique::LisForme(unsigned char const *octets, uint64_t taille, Enregistrement &e) const
{
    Protege([&] {
        NombresEnPlace nombres(nbk::DonneesIndexeesParNo::Octets{octets, taille});
        auto const nombre = [&] { return nombres.Lis("Lexique : enregistrement de forme tronqué"); };
        uint64_t const nb = nombre();
        if (nb < 1 + kNbItemsLecture || (nb - 1) % kNbItemsLecture != 0)
            Abime("Lexique : nombre d'éléments d'une forme non valide");
        // Each item takes at least one byte: a count beyond the bytes left is
        // damage, caught before anything is sized by it.
        if (nb > nombres.Reste())
            Abime("Lexique : enregistrement de forme tronqué");
        uint64_t const classe = nombre();
        if (classe > EcrivainLexique::kClasseFrequenceMax)
            Abime("Lexique : classe de fréquence non valide");
        e.classe = static_cast<uint8_t>(classe);
        e.lectures.clear();
        uint64_t const r = (nb - 1) / kNbItemsLecture;
        e.lectures.reserve(r);
        uint32_t const nbLemmes = donneesLemmes->DonneNombreInfo();
        for (uint64_t i = 0; i < r; ++i) {
            uint64_t const lemme = nombre();
            uint64_t const categorie = nombre();
            uint64_t const traits = nombre();
            uint64_t const region = nombre();
            if (lemme >= nbLemmes)
                Abime("Lexique : numéro de lemme hors du lexique");
            if (categorie >= kNbCategories)
                Abime("Lexique : catégorie inconnue");
            if (traits & ~uint64_t(traitsAdmis))
                Abime("Lexique : trait inconnu");
            if (region >= kNbRegions)
                Abime("Lexique : région inconnue");
            e.lectures.push_back({static_cast<uint32_t>(lemme), static_cast<uint32_t>(traits),
                                  static_cast<Categorie>(categorie), static_cast<Region>(region)});
        }
    });
}

void Lexique::LisLemme(uint32_t no, std::vector<uint32_t> &formes) const
{
    if (no >= donneesLemmes->DonneNombreInfo())
        Abime("Lexique : numéro de lemme hors du lexique");
    Protege([&] {
        NombresEnPlace nombres(donneesLemmes->OctetsPourNo(static_cast<int>(no)));
        uint64_t const nb = nombres.Lis("Lexique : enregistrement de lemme tronqué");
        if (nb == 0)
            Abime("Lexique : lemme sans forme");
        if (nb > nombres.Reste())
            Abime("Lexique : enregistrement de lemme tronqué");
        formes.clear();
        formes.reserve(nb);
        uint32_t const nbFormes = donneesFormes->DonneNombreInfo();
        for (uint64_t i = 0; i < nb; ++i) {
            uint64_t const f = nombres.Lis("Lexique : enregistrement de lemme tronqué");
            if (f >= nbFormes)
                Abime("Lexique : numéro de forme hors du lexique");
            if (!formes.empty() && f <= formes.back())
                Abime("Lexique : formes d'un lemme non croissantes");
            formes.push_back(static_cast<uint32_t>(f));
        }
    });
}

namespace {

// A thread's memo of the lemma or form texts it read last: the same few lemmas
// come back in every sentence, the same frequent forms in every list of
// rhymes, and walking the automaton to a number costs far more than a copy.
// One slot per number modulo the size; the lexicon is read-only, so that a
// slot is right as long as it names the lexicon and the number.
struct LemmeMemorise {
    uint64_t lexique = 0;
    uint32_t no = 0;
    std::u16string texte;
};
constexpr std::size_t kLemmesMemorises = 4096;
constexpr std::size_t kFormesMemorisees = 4096;

} // namespace

std::u16string Lexique::TexteForme(uint32_t no) const
{
    thread_local std::vector<LemmeMemorise> memo;
    if (memo.empty())
        memo.resize(kFormesMemorisees);
    LemmeMemorise &m = memo[no % kFormesMemorisees];
    if (m.lexique == ident && m.no == no)
        return m.texte;
    nbk::AutomateAcycliqueMin::_Forme f;
    if (!Protege([&] { return automateFormes->FormePourNo(no, f); }))
        Abime("Lexique : numéro de forme sans mot");
    m.lexique = ident;
    m.no = no;
    m.texte.assign(f.forme.Prete());
    return m.texte;
}

std::u16string Lexique::TexteLemme(uint32_t no) const
{
    thread_local std::vector<LemmeMemorise> memo;
    if (memo.empty())
        memo.resize(kLemmesMemorises);
    LemmeMemorise &m = memo[no % kLemmesMemorises];
    if (m.lexique == ident && m.no == no)
        return m.texte;
    nbk::AutomateAcycliqueMin::_Forme f;
    if (!Protege([&] { return automateLemmes->FormePourNo(no, f); }))
        Abime("Lexique : numéro de lemme sans mot");
    m.lexique = ident;
    m.no = no;
    m.texte.assign(f.forme.Prete());
    return m.texte;
}

void Lexique::Lectures(nbk::ChaineN const &mot, std::vector<Lecture> &lectures, uint32_t malgray) const
{
    nbk::AutomateAcycliqueMin::ListeFormes trouvees;
    nbk::AutomateAcycliqueMin::OptionRecherche options;
    options.drapeaux = malgray & 0x7F;
    Protege([&] { automateFormes->FormesPour(mot, trouvees, options); });
    Enregistrement e;
    for (auto const &f : trouvees) {
        LisForme(f.no, e);
        for (auto const &l : e.lectures)
            lectures.push_back({std::u16string(f.forme.Prete()), f.no, TexteLemme(l.lemme), l.lemme, l.categorie,
                                l.traits, l.region, e.classe, NoEntree(l.lemme, l.categorie)});
    }
}

LecturesMemorisees::LecturesMemorisees(Lexique const &lexique_, uint32_t malgray_)
    : lexique(lexique_), malgray(malgray_),
      partagees(malgray_ == nbk::ChaineN::kMalgrayCasse ? &lexique_.Partagees() : nullptr)
{
}

std::vector<Lexique::Lecture> const &LecturesMemorisees::De(std::u16string const &mot)
{
    std::size_t const empreinte = partagees != nullptr ? std::hash<std::u16string>{}(mot) : 0;
    if (partagees != nullptr)
        if (std::vector<Lexique::Lecture> const *lu = partagees->Trouve(mot, empreinte))
            return *lu;
    if (auto const lu = lues.find(mot); lu != lues.end())
        return lu->second;
    // Looked up before the entry is made: a look-up that meets damaged data
    // throws and leaves nothing behind.
    std::vector<Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(std::u16string_view(mot)), lectures, malgray);
    if (partagees != nullptr)
        if (std::vector<Lexique::Lecture> const *gardees = partagees->Garde(mot, empreinte, lectures))
            return *gardees;
    if (lues.size() >= kMotsMax)
        lues.clear();
    return lues.emplace(mot, std::move(lectures)).first->second;
}

void Lexique::LecturesDeForme(uint32_t no, nbk::ChaineN const &forme, std::vector<Lecture> &lectures) const
{
    Enregistrement e;
    LisForme(no, e);
    for (auto const &l : e.lectures)
        lectures.push_back({std::u16string(forme.Prete()), no, TexteLemme(l.lemme), l.lemme, l.categorie, l.traits,
                            l.region, e.classe, NoEntree(l.lemme, l.categorie)});
}

bool Lexique::Existe(nbk::ChaineN const &mot, uint32_t malgray) const
{
    nbk::AutomateAcycliqueMin::OptionRecherche options;
    options.drapeaux = malgray & 0x7F;
    return Protege([&] { return automateFormes->AuMoinsUneFormePour(mot, options); });
}

void Lexique::Formes(nbk::ChaineN const &lemme, uint32_t traits, std::vector<Lecture> &formes,
                     std::optional<Categorie> categorie) const
{
    nbk::AutomateAcycliqueMin::ListeFormes trouves;
    Protege([&] { automateLemmes->FormesPour(lemme, trouves); });
    std::vector<uint32_t> nos;
    Enregistrement e;
    for (auto const &t : trouves) {
        if (t.forme.Prete() != lemme.Prete())
            continue;
        LisLemme(t.no, nos);
        std::u16string const texteLemme(t.forme.Prete());
        for (uint32_t no : nos) {
            LisForme(no, e);
            std::u16string texteForme;
            for (auto const &l : e.lectures) {
                if (l.lemme != t.no || (l.traits & traits) != traits || (categorie && l.categorie != *categorie))
                    continue;
                if (texteForme.empty())
                    texteForme = TexteForme(no);
                formes.push_back({texteForme, no, texteLemme, t.no, l.categorie, l.traits, l.region, e.classe,
                                  NoEntree(t.no, l.categorie)});
            }
        }
    }
}

uint32_t Lexique::NbEntrees() const
{
    return entreesPresentes ? nbEntrees : NbLemmes();
}

void Lexique::LisEntree(uint32_t k, uint32_t &noLemme, uint8_t &categorie, uint16_t &proprietes) const
{
    if (k >= nbEntrees)
        Abime("Lexique : numéro d'entrée hors du lexique");
    unsigned char const *p = entrees + uint64_t(k) * kTailleEntree;
    noLemme = static_cast<uint32_t>(LisLE(p, 4));
    categorie = p[4];
    proprietes = static_cast<uint16_t>(LisLE(p + 6, 2));
    if (noLemme >= donneesLemmes->DonneNombreInfo())
        Abime("Lexique : numéro de lemme hors du lexique");
    if (categorie >= kNbCategories || p[5] != 0)
        Abime("Lexique : catégorie inconnue");
    if ((proprietes & ~proprietes::kToutes) != 0)
        Abime("Lexique : propriétés de verbe inconnues");
}

uint32_t Lexique::NoEntree(uint32_t noLemme, Categorie categorie) const
{
    if (!entreesPresentes)
        return noLemme < NbLemmes() ? noLemme + 1 : 0;
    // The section is sorted by lemma number, then category: a damaged one
    // gives a wrong number or none, never a read outside it.
    uint64_t const cle = (uint64_t(noLemme) << 8) | uint64_t(categorie);
    uint32_t bas = 0, haut = nbEntrees;
    while (bas < haut) {
        uint32_t const milieu = bas + (haut - bas) / 2;
        unsigned char const *p = entrees + uint64_t(milieu) * kTailleEntree;
        uint64_t const c = (LisLE(p, 4) << 8) | p[4];
        if (c == cle)
            return milieu + 1;
        if (c < cle)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return 0;
}

std::optional<Lexique::Entree> Lexique::EntreePourNo(uint32_t no) const
{
    if (no == 0 || no > NbEntrees())
        return std::nullopt;
    Entree e;
    e.numero = no;
    if (entreesPresentes) {
        uint8_t categorie = 0;
        LisEntree(no - 1, e.noLemme, categorie, e.proprietes);
        e.categorie = static_cast<Categorie>(categorie);
    } else {
        e.noLemme = no - 1;
    }
    e.lemme = TexteLemme(e.noLemme);
    return e;
}

void Lexique::FormesEntree(uint32_t no, uint32_t traits, std::vector<Lecture> &formes) const
{
    std::optional<Entree> const e = EntreePourNo(no);
    if (!e)
        return;
    std::vector<LectureVue> vues;
    std::u16string textes;
    // A damaged record raises before anything is appended.
    LecturesEntree(*e, traits, vues, textes);
    formes.reserve(formes.size() + vues.size());
    for (LectureVue const &v : vues)
        formes.push_back({std::u16string(v.forme), v.noForme, e->lemme, e->noLemme,
                          v.categorie, v.traits, v.region, v.classeFrequence, v.noEntree});
}

void Lexique::FormesEntreeVues(uint32_t no, uint32_t traits, std::vector<LectureVue> &formes,
                               std::u16string &textes) const
{
    formes.clear();
    textes.clear();
    std::optional<Entree> const e = EntreePourNo(no);
    if (e)
        FormesEntreeVues(*e, traits, formes, textes);
}

void Lexique::FormesEntreeVues(Entree const &e, uint32_t traits, std::vector<LectureVue> &formes,
                               std::u16string &textes) const
{
    formes.clear();
    textes.clear();
    try {
        LecturesEntree(e, traits, formes, textes);
    } catch (...) {
        formes.clear();
        textes.clear();
        throw;
    }
}

void Lexique::LecturesEntree(Entree const &e, uint32_t traits, std::vector<LectureVue> &formes,
                             std::u16string &textes) const
{
    // The entry names its lemma, whose record lists its forms: no look-up of
    // the lemma's text is needed. Without entries section every category of
    // the lemma is the entry's.
    // The working lists are the thread's, kept from one entry to the next (the
    // conjugation tables read an entry each; nothing here reads another one).
    struct Listes {
        std::vector<uint32_t> nos, gardees;
        std::vector<nbk::DonneesIndexeesParNo::Octets> octets;
        std::vector<std::size_t> fins;
    };
    thread_local Listes listes;
    std::vector<uint32_t> &nos = listes.nos;
    LisLemme(e.noLemme, nos);
    auto const retenue = [&](Enregistrement::L const &l) {
        return l.lemme == e.noLemme && (l.traits & traits) == traits &&
               (!entreesPresentes || l.categorie == e.categorie);
    };
    formes.reserve(nos.size());
    Enregistrement enregistrement;
    // Every reading kept has the entry's lemma and, with entries, its
    // category: their entry number is looked up once. The section holds each
    // key once, so that the entry given is that number when it holds the key
    // (as one that EntreePourNo gave does).
    std::optional<uint32_t> noEntree;
    auto const noEntreeDe = [&](Enregistrement::L const &l) {
        if (e.numero != 0 && e.numero <= nbEntrees) {
            unsigned char const *p = entrees + uint64_t(e.numero - 1) * kTailleEntree;
            if (LisLE(p, 4) == l.lemme && uint64_t(p[4]) == uint64_t(l.categorie))
                return e.numero;
        }
        return NoEntree(l.lemme, l.categorie);
    };
    // The forms that keep a reading, spelled together once their records are
    // read: the forms of one lemma share their stem, which one walk of the
    // automaton spells once (their numbers increase).
    std::vector<uint32_t> &gardees = listes.gardees;
    gardees.clear();
    gardees.reserve(nos.size());
    // Every record's bytes reached at once (LisLemme checked the numbers).
    std::vector<nbk::DonneesIndexeesParNo::Octets> &octets = listes.octets;
    octets.assign(nos.size(), {});
    Protege([&] { donneesFormes->OctetsPourNos(nos.data(), nos.size(), octets.data()); });
    // The records lie apart in the section: each is asked for a few records
    // ahead, so that its bytes arrive while the ones before it are decoded.
    constexpr std::size_t kAvance = 4;
    for (std::size_t i = 0; i < std::min(kAvance, nos.size()); ++i)
        __builtin_prefetch(octets[i].debut);
    for (std::size_t i = 0; i < nos.size(); ++i) {
        uint32_t const f = nos[i];
        if (i + kAvance < nos.size())
            __builtin_prefetch(octets[i + kAvance].debut);
        LisForme(octets[i].debut, octets[i].taille, enregistrement);
        bool garde = false;
        for (auto const &l : enregistrement.lectures) {
            if (!retenue(l))
                continue;
            garde = true;
            uint32_t entree = 0;
            if (!entreesPresentes)
                entree = NoEntree(l.lemme, l.categorie);
            else {
                if (!noEntree)
                    noEntree = noEntreeDe(l);
                entree = *noEntree;
            }
            formes.push_back({{}, f, l.categorie, l.traits, l.region, enregistrement.classe, entree});
        }
        if (garde)
            gardees.push_back(f);
    }
    std::vector<std::size_t> &fins = listes.fins;
    fins.clear();
    fins.reserve(gardees.size());
    if (!Protege([&] { return automateFormes->TextesPourNosCroissants(gardees.data(), gardees.size(), textes, fins); }))
        Abime("Lexique : numéro de forme sans mot");
    std::size_t k = 0;
    for (LectureVue &l : formes) {
        while (gardees[k] != l.noForme)
            ++k;
        std::size_t const d = k == 0 ? 0 : fins[k - 1];
        l.forme = std::u16string_view(textes).substr(d, fins[k] - d);
    }
    // The lemma's own form first. Its readings are usually the only ones
    // moved, and together: one rotation puts them first.
    auto const propre = [&](LectureVue const &l) { return l.forme == e.lemme; };
    auto const premiere = std::find_if(formes.begin(), formes.end(), propre);
    if (premiere == formes.end())
        return;
    auto const finBloc = std::find_if_not(premiere, formes.end(), propre);
    if (std::find_if(finBloc, formes.end(), propre) == formes.end())
        std::rotate(formes.begin(), premiere, finBloc);
    else
        std::stable_partition(formes.begin(), formes.end(), propre);
}

void Lexique::NosFormesEntree(uint32_t no, std::vector<uint32_t> &nos) const
{
    nos.clear();
    std::optional<Entree> const e = EntreePourNo(no);
    if (!e)
        return;
    nbk::ChaineN const lemme(std::u16string_view(e->lemme));
    nbk::AutomateAcycliqueMin::ListeFormes trouves;
    Protege([&] { automateLemmes->FormesPour(lemme, trouves); });
    std::vector<uint32_t> formes;
    Enregistrement enregistrement;
    for (auto const &t : trouves) {
        if (t.forme.Prete() != lemme.Prete())
            continue;
        LisLemme(t.no, formes);
        for (uint32_t f : formes) {
            LisForme(f, enregistrement);
            bool const deLEntree = std::any_of(enregistrement.lectures.begin(), enregistrement.lectures.end(),
                                               [&](auto const &l) {
                                                   return l.lemme == t.no
                                                       && (!entreesPresentes || l.categorie == e->categorie);
                                               });
            if (deLEntree && std::find(nos.begin(), nos.end(), f) == nos.end())
                nos.push_back(f);
        }
    }
    // The lemma's own form first, as FormesEntree puts it.
    std::optional<nbk::AutomateAcycliqueMin::_Forme> propre;
    if (lemme.Longueur() <= nbk::AutomateAcycliqueMin::kLongueurMaxMotCherche)
        propre = Protege([&] { return automateFormes->PremiereFormePour(lemme); });
    if (propre && propre->forme.Prete() == lemme.Prete())
        std::stable_partition(nos.begin(), nos.end(), [&](uint32_t f) { return f == propre->no; });
}

std::optional<Lexique::Lecture> Lexique::LectureDeFormeEntree(uint32_t no, uint32_t noForme) const
{
    std::optional<Entree> const e = EntreePourNo(no);
    if (!e)
        return std::nullopt;
    Enregistrement enregistrement;
    LisForme(noForme, enregistrement);
    for (auto const &l : enregistrement.lectures) {
        if (l.lemme != e->noLemme || (entreesPresentes && l.categorie != e->categorie))
            continue;
        return Lecture{TexteForme(noForme), noForme,  e->lemme,         l.lemme,
                       l.categorie,         l.traits, l.region,         enregistrement.classe,
                       NoEntree(l.lemme, l.categorie)};
    }
    return std::nullopt;
}

void Lexique::Verifie() const
{
    uint32_t const nbFormes = NbFormes(), nbLemmes = NbLemmes();
    std::vector<std::vector<uint32_t>> attendues(nbLemmes);
    uint64_t total = 0;
    Enregistrement e;
    nbk::AutomateAcycliqueMin::ListeFormes trouvees;
    for (uint32_t no = 0; no < nbFormes; ++no) {
        std::u16string const texte = TexteForme(no);
        trouvees.clear();
        if (texte.size() <= nbk::AutomateAcycliqueMin::kLongueurMaxMotCherche) {
            Protege([&] { automateFormes->FormesPour(nbk::ChaineN(std::u16string_view(texte)), trouvees); });
            if (std::none_of(trouvees.begin(), trouvees.end(), [&](auto const &f) { return f.no == no; }))
                Abime("Lexique : une forme ne se retrouve pas sous son numéro");
        }
        LisForme(no, e);
        total += e.lectures.size();
        for (auto const &l : e.lectures)
            if (attendues[l.lemme].empty() || attendues[l.lemme].back() != no)
                attendues[l.lemme].push_back(no);
    }
    if (total != nbLectures)
        Abime("Lexique : nombre de lectures différent de l'en-tête");
    if (entreesPresentes) {
        // Strictly ascending, each named by a reading, and every reading's
        // (lemma, category) among them.
        std::vector<uint64_t> vues;
        uint64_t precedente = 0;
        for (uint32_t k = 0; k < nbEntrees; ++k) {
            uint32_t lemme = 0;
            uint8_t categorie = 0;
            uint16_t proprietes = 0;
            LisEntree(k, lemme, categorie, proprietes);
            uint64_t const cle = (uint64_t(lemme) << 8) | categorie;
            if (k > 0 && cle <= precedente)
                Abime("Lexique : entrées non croissantes");
            precedente = cle;
        }
        for (uint32_t no = 0; no < nbFormes; ++no) {
            LisForme(no, e);
            for (auto const &l : e.lectures) {
                if (NoEntree(l.lemme, l.categorie) == 0)
                    Abime("Lexique : lecture sans entrée");
                vues.push_back((uint64_t(l.lemme) << 8) | uint64_t(l.categorie));
            }
        }
        std::sort(vues.begin(), vues.end());
        vues.erase(std::unique(vues.begin(), vues.end()), vues.end());
        if (vues.size() != nbEntrees)
            Abime("Lexique : entrée sans lecture");
    }
    std::vector<uint32_t> nos;
    for (uint32_t no = 0; no < nbLemmes; ++no) {
        TexteLemme(no);
        LisLemme(no, nos);
        if (nos != attendues[no])
            Abime("Lexique : formes d'un lemme différentes de leurs lectures");
    }
}

} // namespace lexique
