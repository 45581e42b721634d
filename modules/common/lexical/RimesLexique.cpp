#include "modules/common/lexical/RimesLexique.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace modules {

namespace {

using Sons = std::vector<std::u16string>;

// The keys walked for one ending, and for each extension of an ending by one
// sound: enough for a group of kMotsParGroupe words once the filter has left
// out the rare ones, few enough that a look-up stays in the milliseconds.
constexpr uint64_t kClesParFin = 600;
constexpr uint64_t kClesParExtension = 80;
// The words collected for a group before the most frequent are kept.
constexpr std::size_t kCandidatsParGroupe = 20 * ConstructeurRimes::kMotsParGroupe;

std::u16string Joins(Sons const &sons, std::size_t debut, std::size_t fin)
{
    std::u16string t;
    for (std::size_t i = debut; i < fin && i < sons.size(); ++i)
        t += sons[i];
    return t;
}

// The sounds of a key read while walking: views into the key, so that the
// thousands of keys a look-up walks cost no string each.
using SonsVus = std::vector<std::u16string_view>;

bool Contient(std::u16string_view ensemble, char16_t c)
{
    return ensemble.find(c) != std::u16string_view::npos;
}

// The other members of the sound's families, without the sound.
std::vector<std::u16string> Similaires(std::u16string const &son, ClassesRimes const &classes, bool voyelle)
{
    std::vector<std::u16string> sortie;
    auto const ajoute = [&](std::u16string const &s) {
        if (s != son && std::find(sortie.begin(), sortie.end(), s) == sortie.end())
            sortie.push_back(s);
    };
    if (voyelle) {
        for (auto const &famille : classes.voyellesSimilaires)
            if (std::find(famille.begin(), famille.end(), son) != famille.end())
                for (auto const &s : famille)
                    ajoute(s);
    } else if (son.size() == 1) {
        for (auto const &famille : classes.consonnesSimilaires)
            if (Contient(famille, son[0]))
                for (char16_t c : famille)
                    ajoute(std::u16string(1, c));
    }
    return sortie;
}

std::vector<std::u16string> Imparfaites(std::u16string const &noyau, ClassesRimes const &classes)
{
    std::vector<std::u16string> sortie;
    for (auto const &[a, b] : classes.imparfaites) {
        if (a == noyau)
            sortie.push_back(b);
        else if (b == noyau)
            sortie.push_back(a);
    }
    return sortie;
}

std::u16string Minuscules(std::u16string_view texte)
{
    return std::u16string(UniChaine(nbk::ChaineN(texte)).Minusculise().Texte());
}

bool FinitPar(std::u16string_view texte, std::u16string_view fin)
{
    return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// The categories of the filter and of the display (GroupeRimesImpl's numbers).
uint32_t NoCategorieRime(lexique::Categorie categorie)
{
    switch (categorie) {
    case lexique::Categorie::Nom: return 1;
    case lexique::Categorie::Adjectif: return 2;
    case lexique::Categorie::Adverbe: return 3;
    case lexique::Categorie::Verbe:
    case lexique::Categorie::Auxiliaire: return 4;
    case lexique::Categorie::Conjonction: return 5;
    case lexique::Categorie::Preposition: return 6;
    case lexique::Categorie::Pronom: return 7;
    case lexique::Categorie::Interjection: return 8;
    case lexique::Categorie::NomPropre: return 12;
    case lexique::Categorie::Determinant: return 13;
    default: return 0;
    }
}

UniChaine Utf8(std::string_view texte)
{
    return UniChaine(std::string(texte), UniChaine::kCodageUTF8);
}

// Positions by entry number, in open addressing over the numbers plus one (0
// an empty place): asked for every entry a walk meets.
class PositionsNos {
public:
    // The position of no; when no has none, position becomes its own.
    uint32_t Place(uint32_t no, uint32_t position)
    {
        if (2 * (nombre + 1) > places.size())
            Agrandis();
        std::size_t const masque = places.size() - 1;
        std::size_t i = Debut(no, masque);
        for (; places[i].first != 0; i = (i + 1) & masque)
            if (places[i].first == no + 1)
                return places[i].second;
        places[i] = {no + 1, position};
        ++nombre;
        return position;
    }

private:
    static std::size_t Debut(uint32_t no, std::size_t masque) { return (uint32_t(no * 0x9E3779B1u) >> 7) & masque; }
    void Agrandis()
    {
        std::vector<std::pair<uint32_t, uint32_t>> anciennes(std::max<std::size_t>(64, places.size() * 2));
        anciennes.swap(places);
        std::size_t const masque = places.size() - 1;
        for (auto const &p : anciennes) {
            if (p.first == 0)
                continue;
            std::size_t i = Debut(p.first - 1, masque);
            while (places[i].first != 0)
                i = (i + 1) & masque;
            places[i] = p;
        }
    }

    std::vector<std::pair<uint32_t, uint32_t>> places;
    std::size_t nombre = 0;
};

} // namespace

// What a rhyme shows of one form of an entry: the form's first reading of the
// entry (none when it has none) and its transcriptions, each with its key.
struct FormeMontree {
    // What a word shows of one pronunciation, for the audio folder it was made
    // in.
    struct Transcriptions {
        UniChaine dossier;
        MotRime::ListeTranscriptions liste;
    };

    FormeMontree() = default;
    FormeMontree(FormeMontree const &) = delete;
    FormeMontree &operator=(FormeMontree const &) = delete;
    ~FormeMontree()
    {
        for (auto const &t : montrees)
            delete t.load(std::memory_order_relaxed);
    }

    std::optional<lexique::Lexique::Lecture> lecture;
    std::vector<Prononciation> prononciations;
    std::vector<std::u16string> cles;
    // One per pronunciation, made when first shown and published once by its
    // pointer; none in a form read again each time (the memory full).
    mutable std::vector<std::atomic<Transcriptions const *>> montrees;
};

// What the rhymes read of a lexicon's entries, found once for every look-up:
// the same frequent words are candidates, and shown, in the rhymes of most
// headwords. An entry's frequency class reads the lemma's text and its
// readings; its forms in the data's numbering read every form of the lemma; a
// form shown reads its text, its reading and its transcriptions. Filled as
// look-ups ask, from any thread: a class is one byte written whole, a list of
// forms and a form shown are published once by their pointer and never change
// after. At most kMaxFormesMontrees forms shown are kept; past them a look-up
// reads the others each time, with the same answers.
class MemoireEntrees {
public:
    static constexpr uint8_t kInconnue = 0xFF;
    static constexpr uint32_t kMaxFormesMontrees = 1u << 17;

    // The numbers of an entry's distinct forms, a form's rank being its index
    // in the phonetic data, and what was read of each for a rhyme.
    class Formes {
    public:
        explicit Formes(std::vector<uint32_t> nos_)
            : nos(std::move(nos_)), montrees(new std::atomic<FormeMontree const *>[nos.size()])
        {
            for (std::size_t i = 0; i < nos.size(); ++i)
                montrees[i].store(nullptr, std::memory_order_relaxed);
        }
        Formes(Formes const &) = delete;
        Formes &operator=(Formes const &) = delete;
        ~Formes()
        {
            for (std::size_t i = 0; i < nos.size(); ++i)
                delete montrees[i].load(std::memory_order_relaxed);
        }

        std::vector<uint32_t> const nos;
        std::unique_ptr<std::atomic<FormeMontree const *>[]> const montrees;
    };

    explicit MemoireEntrees(uint32_t nombre)
        : n(nombre), classes(new std::atomic<uint8_t>[nombre]), formes(new std::atomic<Formes const *>[nombre])
    {
        for (uint32_t i = 0; i < n; ++i) {
            classes[i].store(kInconnue, std::memory_order_relaxed);
            formes[i].store(nullptr, std::memory_order_relaxed);
        }
    }
    MemoireEntrees(MemoireEntrees const &) = delete;
    MemoireEntrees &operator=(MemoireEntrees const &) = delete;
    ~MemoireEntrees()
    {
        for (uint32_t i = 0; i < n; ++i)
            delete formes[i].load(std::memory_order_relaxed);
    }

    // One step of fetching ahead what a word shown reads of entry no (its
    // forms, then the forms shown, then what they hold), each step after the
    // one before has brought its pointers in: a word's memory is a chain of
    // blocks that would otherwise be waited for one after the other. Only
    // what is already made is fetched; nothing is made or changed.
    void Annonce(uint32_t no, int etape, std::pair<uint8_t, uint32_t> const *indices, std::size_t nbIndices) const
    {
        if (no >= n)
            return;
        if (etape == 0) {
            __builtin_prefetch(&formes[no]);
            return;
        }
        Formes const *f = formes[no].load(std::memory_order_acquire);
        if (f == nullptr)
            return;
        if (etape == 1) {
            __builtin_prefetch(f);
            return;
        }
        for (std::size_t i = 0; i < nbIndices; ++i) {
            std::size_t const indice = indices[i].first;
            if (indice >= f->nos.size())
                continue;
            if (etape == 2) {
                __builtin_prefetch(&f->montrees[indice]);
                continue;
            }
            FormeMontree const *m = f->montrees[indice].load(std::memory_order_acquire);
            if (m == nullptr)
                continue;
            if (etape == 3) {
                __builtin_prefetch(m);
                __builtin_prefetch(reinterpret_cast<char const *>(m) + 64);
                continue;
            }
            __builtin_prefetch(m->cles.data());
            __builtin_prefetch(m->prononciations.data());
            __builtin_prefetch(m->montrees.data());
            if (m->lecture)
                __builtin_prefetch(m->lecture->forme.data());
        }
    }

    uint8_t Classe(uint32_t no) const { return no < n ? classes[no].load(std::memory_order_relaxed) : kInconnue; }
    void AnnonceClasse(uint32_t no) const
    {
        if (no < n)
            __builtin_prefetch(&classes[no]);
    }
    void MetsClasse(uint32_t no, uint8_t classe)
    {
        if (no < n)
            classes[no].store(classe, std::memory_order_relaxed);
    }

    // The lexicon and the transcriptions are always those this memory was
    // made for (it is found by their identities).
    Formes const &FormesDe(lexique::Lexique const &lexique, uint32_t no)
    {
        static Formes const aucune{std::vector<uint32_t>()};
        if (no >= n)
            return aucune;
        if (Formes const *f = formes[no].load(std::memory_order_acquire))
            return *f;
        std::vector<uint32_t> nos;
        lexique.NosFormesEntree(no, nos);
        auto faite = std::make_unique<Formes>(std::move(nos));
        // Another thread may have made the same list meanwhile: the first one
        // published stays.
        Formes const *attendue = nullptr;
        if (formes[no].compare_exchange_strong(attendue, faite.get(), std::memory_order_acq_rel))
            return *faite.release();
        return *attendue;
    }

    // Form indice of entry no, whose forms are f; tampon holds it when the
    // memory is full.
    FormeMontree const &Montree(ContextePerso const &contexte, lexique::Lexique const &lexique,
                                PrononciationsLexique const &prononciations, uint32_t no, Formes const &f,
                                std::size_t indice, FormeMontree &tampon)
    {
        if (FormeMontree const *m = f.montrees[indice].load(std::memory_order_acquire))
            return *m;
        bool const garde = nbMontrees.load(std::memory_order_relaxed) < kMaxFormesMontrees;
        auto faite = garde ? std::make_unique<FormeMontree>() : nullptr;
        FormeMontree &m = garde ? *faite : tampon;
        m.lecture = lexique.LectureDeFormeEntree(no, f.nos[indice]);
        m.prononciations.clear();
        m.cles.clear();
        if (m.lecture) {
            m.prononciations = prononciations.DeForme(contexte, no, static_cast<uint8_t>(indice));
            for (Prononciation const &p : m.prononciations)
                m.cles.push_back(phonetique::CleDeTranscription(p.transcription));
        }
        if (!garde)
            return tampon;
        m.montrees = std::vector<std::atomic<FormeMontree::Transcriptions const *>>(m.prononciations.size());
        FormeMontree const *attendue = nullptr;
        if (f.montrees[indice].compare_exchange_strong(attendue, faite.get(), std::memory_order_acq_rel)) {
            nbMontrees.fetch_add(1, std::memory_order_relaxed);
            return *faite.release();
        }
        return *attendue;
    }

private:
    uint32_t n;
    std::unique_ptr<std::atomic<uint8_t>[]> classes;
    std::unique_ptr<std::atomic<Formes const *>[]> formes;
    std::atomic<uint32_t> nbMontrees{0};
};

// The memory of a lexicon and its transcriptions, by their identities; the
// last few opened keep theirs (a module loaded again opens its data again).
static std::shared_ptr<MemoireEntrees> MemoireDuLexique(lexique::Lexique const &lexique,
                                                        PrononciationsLexique const &prononciations)
{
    static std::mutex verrou;
    static std::vector<std::pair<std::pair<uint64_t, uint64_t>, std::shared_ptr<MemoireEntrees>>> tables;
    std::pair<uint64_t, uint64_t> const cle{lexique.Ident(), prononciations.Ident()};
    std::lock_guard<std::mutex> const garde(verrou);
    for (auto const &[ident, table] : tables)
        if (ident == cle)
            return table;
    constexpr std::size_t kMaxLexiques = 4;
    if (tables.size() == kMaxLexiques)
        tables.erase(tables.begin());
    tables.emplace_back(cle, std::make_shared<MemoireEntrees>(lexique.NbEntrees() + 1));
    return tables.back().second;
}

// ---- Sounds ----

bool EstNoyau(std::u16string_view son, ClassesRimes const &classes)
{
    return !son.empty() && (Contient(classes.voyelles, son[0]) || Contient(son, u'\u0329'));
}

namespace {

// A sign belongs to the sound before it, and in English a vowel after a vowel
// to the same nucleus.
void DecoupeSons(std::u16string_view cle, ClassesRimes const &classes, SonsVus &sons)
{
    sons.clear();
    std::size_t debut = 0;
    for (std::size_t i = 1; i < cle.size(); ++i) {
        char16_t const c = cle[i];
        bool const suite = Contient(classes.signes, c)
                        || (classes.diphtongues && Contient(classes.voyelles, c) && Contient(classes.voyelles, cle[debut]));
        if (!suite) {
            sons.push_back(cle.substr(debut, i - debut));
            debut = i;
        }
    }
    if (!cle.empty())
        sons.push_back(cle.substr(debut));
}

// Whether DecoupeSons starts a sound at position i > 0 of the key: not on a
// sign, nor on a vowel in a run of vowels (in English), which is the case when
// the last character before it that is no sign is a vowel (a consonant always
// starts a sound, and a vowel either starts one or continues one started by a
// vowel); with nothing but signs before it, the run started on the first one.
bool DebutDeSon(std::u16string_view cle, std::size_t i, ClassesRimes const &classes)
{
    char16_t const c = cle[i];
    if (Contient(classes.signes, c))
        return false;
    if (!classes.diphtongues || !Contient(classes.voyelles, c))
        return true;
    std::size_t j = i;
    while (j > 0 && Contient(classes.signes, cle[j - 1]))
        --j;
    return j == 0 ? !Contient(classes.voyelles, cle[0]) : !Contient(classes.voyelles, cle[j - 1]);
}

// A walk's garde that takes the keys sharing exactly l sounds at their end
// with the headword's: decided from the end of the key, without cutting all of
// it.
struct PartageExactement {
    std::size_t l;
    std::vector<std::u16string> const *vedette;
};

template <class S>
std::size_t DernierNoyauDe(S const &sons, ClassesRimes const &classes)
{
    for (std::size_t i = sons.size(); i > 0; --i)
        if (EstNoyau(sons[i - 1], classes))
            return i - 1;
    return sons.size();
}

// The sounds from debut to the end, as one view of the key they were cut from.
std::u16string_view Queue(SonsVus const &sons, std::size_t debut)
{
    if (debut >= sons.size())
        return {};
    return std::u16string_view(sons[debut].data(),
                               static_cast<std::size_t>(sons.back().data() + sons.back().size() - sons[debut].data()));
}

} // namespace

std::vector<std::u16string> SonsDeCle(std::u16string_view cle, ClassesRimes const &classes)
{
    SonsVus vus;
    DecoupeSons(cle, classes, vus);
    return Sons(vus.begin(), vus.end());
}

std::size_t DernierNoyau(std::vector<std::u16string> const &sons, ClassesRimes const &classes)
{
    return DernierNoyauDe(sons, classes);
}

std::size_t SonsCommunsEnFin(std::u16string_view cle, std::vector<std::u16string> const &sons,
                             ClassesRimes const &classes)
{
    std::size_t n = 0;
    std::size_t fin = cle.size();
    while (fin > 0 && n < sons.size()) {
        std::size_t debut = fin - 1;
        while (debut > 0 && !DebutDeSon(cle, debut, classes))
            --debut;
        if (cle.substr(debut, fin - debut) != sons[sons.size() - 1 - n])
            break;
        ++n;
        fin = debut;
    }
    return n;
}

namespace {

template <class Garde>
bool Accepte(std::u16string_view cle, Garde const &garde, ClassesRimes const &classes, SonsVus &sons)
{
    if constexpr (std::is_same_v<Garde, PartageExactement>) {
        return SonsCommunsEnFin(cle, *garde.vedette, classes) == garde.l;
    } else {
        DecoupeSons(cle, classes, sons);
        return garde(sons);
    }
}

} // namespace

bool EstFinaleFeminine(eLangue langue, std::u16string_view ecrit, std::u16string_view transcription, bool verbe)
{
    if (langue == eLangue::Francais) {
        // Only the last three letters decide; most are ASCII, lowered here
        // without the full case mapping.
        std::u16string_view const fin = ecrit.substr(ecrit.size() - std::min<std::size_t>(3, ecrit.size()));
        char16_t ascii[3];
        bool const simple = std::all_of(fin.begin(), fin.end(), [](char16_t c) { return c < 0x80; });
        std::u16string mot;
        std::u16string_view vue;
        if (simple) {
            for (std::size_t i = 0; i < fin.size(); ++i)
                ascii[i] = fin[i] >= u'A' && fin[i] <= u'Z' ? char16_t(fin[i] - u'A' + u'a') : fin[i];
            vue = std::u16string_view(ascii, fin.size());
        } else {
            mot = Minuscules(fin);
            vue = mot;
        }
        return FinitPar(vue, u"e") || FinitPar(vue, u"es") || (verbe && FinitPar(vue, u"ent"));
    }
    std::size_t const accent = transcription.rfind(u'ˈ');
    if (accent == std::u16string_view::npos)
        return false;
    std::u16string_view const apres = transcription.substr(accent + 1);
    return apres.find_first_of(u"_.ˌ") != std::u16string_view::npos;
}

int32_t FrequenceRimeDeClasse(uint8_t classe)
{
    // A word met at least once passes the default thresholds (30 in French, 6
    // in English); the menu's higher ones keep the classes above.
    if (classe == 0)
        return 0;
    return 30 + (std::min<int32_t>(classe, 15) - 1) * 5;
}

// ---- The word ----

MotRimeLexique::MotRimeLexique(nbk::ListeT<sPhonInfoForme> const &formes,
                               std::vector<ListeTranscriptions const *> const &transcriptions_,
                               std::span<std::u16string const> ecrits, nbk::ChaineN const &cleVedette,
                               std::vector<nbk::ChaineN> const &famille, eLangue langue, uint32_t noMot,
                               int32_t frequence_, bool verbe, UniChaine categorie, UniChaine categoriePourFiltre,
                               bool vedetteFeminine)
    : MotRimeImpl(formes, cleVedette, famille, verbe, frequence_, categorie, categorie, std::move(categoriePourFiltre))
{
    // The transcriptions come made: one key's forms share the first one's.
    boost::container::small_vector<nbk::ChaineN const *, 4> clesVues;
    for (uint64_t i = 0; i < formes.Taille() && i < transcriptions_.size(); ++i) {
        nbk::ChaineN const &cle = formes[i].clePrononciation;
        if (std::any_of(clesVues.begin(), clesVues.end(), [&](nbk::ChaineN const *c) { return *c == cle; }))
            continue;
        clesVues.push_back(&cle);
        if (transcriptions_[i] == nullptr)
            continue;
        if (transcriptions.Taille() == 0)
            transcriptions = *transcriptions_[i];
        else
            for (std::shared_ptr<InfoTranscriptionPhon> const &t : *transcriptions_[i])
                transcriptions.Ajoute(t);
    }
    std::u16string numero;
    for (char c : std::to_string(noMot))
        numero += static_cast<char16_t>(c);
    idMot = UniChaine(std::u16string_view(numero));
    id = idMot;
    idMotFlexion = idMot;

    // The first written form is the base; the others are its endings when they
    // extend it, bases of their own otherwise.
    std::shared_ptr<FlexionVarianteImpl> base;
    std::vector<std::shared_ptr<FlexionVarianteImpl>> autres;
    for (std::u16string const &e : ecrits) {
        if (!base) {
            base = std::make_shared<FlexionVarianteImpl>(UniChaine(std::u16string_view(e)));
            continue;
        }
        std::u16string_view const b = ecrits.front();
        if (e.size() > b.size() && std::u16string_view(e).substr(0, b.size()) == b)
            base->AjouteTerminaison(UniChaine(std::u16string_view(e).substr(b.size())));
        else
            autres.push_back(std::make_shared<FlexionVarianteImpl>(UniChaine(std::u16string_view(e))));
    }
    if (base) {
        base->FusionneTerminaisons();
        flexions.Ajoute(base);
    }
    for (auto &a : autres)
        flexions.Ajoute(std::move(a));

    if (!ecrits.empty()) {
        std::u16string_view const transcription =
            formes.Taille() > 0 ? std::u16string_view(formes[0].phonetique.Prete()) : std::u16string_view();
        bool const feminin = modules::EstFinaleFeminine(langue, ecrits.front(), transcription, verbe);
        if (feminin)
            AjouteCaracteristique(kcmrFinaleFeminine);
        if (feminin == vedetteFeminine)
            AjouteCaracteristique(kcmrFinaleMemeGenre);
        if (ecrits.front().find(u' ') != std::u16string::npos)
            AjouteCaracteristique(kcmrMultiMots);
    }
}

bool MotRimeLexique::EstValideSelonFiltresLangue(OptionsFiltreRimes const &options) const
{
    switch (static_cast<int32_t>(options.genre)) {
    case 1: return !EstFinaleFeminine();
    case 2: return EstFinaleFeminine();
    case 3: return EstFinaleMemeGenre();
    case 4: return !EstFinaleMemeGenre();
    default: return true;
    }
}

// ---- The builder ----

// One group being collected: its kind and sound, the counts against the
// headword's rhyme, and the keys of each word found for it, by entry.
struct ConstructeurRimes::Candidats {
    GroupeRimesImpl::eTypeRime type{};
    std::u16string son;
    uint32_t nbPhonemes = 0;
    uint32_t nbCommuns = 0;
    uint32_t nbDifferents = 0;
    // A candidate word: its entry, its frequency class and its forms in the
    // group (the form's index and the number of its key in cles).
    struct Mot {
        uint32_t no = 0;
        uint8_t classe = 0;
        boost::container::small_vector<std::pair<uint8_t, uint32_t>, 2> formes;
    };
    // In the order they were met, found by their entry through positions.
    std::vector<Mot> mots;
    PositionsNos positions;
    // The keys met, each once per walk that gave a word, laid end to end:
    // key i is textes[debuts[i], debuts[i + 1]).
    class Cles {
    public:
        std::u16string_view operator[](std::size_t i) const
        {
            return std::u16string_view(textes).substr(debuts[i], debuts[i + 1] - debuts[i]);
        }
        std::size_t size() const { return debuts.size() - 1; }
        void push_back(std::u16string_view cle)
        {
            textes += cle;
            debuts.push_back(static_cast<uint32_t>(textes.size()));
        }

    private:
        std::u16string textes;
        std::vector<uint32_t> debuts{0};
    };
    Cles cles;

    bool Plein() const { return mots.size() >= kCandidatsParGroupe; }
};

ConstructeurRimes::ConstructeurRimes(SourcesRimes const &sources_)
    : sources(sources_), memoire(MemoireDuLexique(sources_.lexique, sources_.prononciations))
{
    sources.services.CreeConvertisseur(convertisseur, sources.contexte);
    regionUtilisateur = static_cast<uint8_t>(sources.services.DonneRegionUtilisateur(sources.contexte).PreteBitDeRegion());
    dossierAudio = UniChaine(sources.services.DonneRegionUtilisateur(sources.contexte).PreteIdentificateur());
    niveauFiltrage = static_cast<int32_t>(sources.contexte.DonnePrefs().DonneNiveauFiltrage());
}

MotRime::ListeTranscriptions const &ConstructeurRimes::TranscriptionsMontrees(
    FormeMontree const &forme, std::size_t indice, std::u16string_view transcription,
    std::deque<MotRime::ListeTranscriptions> &locales)
{
    dicophono::Syllabation const *syllabation = sources.services.DonneSyllabation();
    if (syllabation == nullptr)
        return locales.emplace_back();
    bool const anglais = sources.langue == eLangue::Anglais;
    auto const faisLocale = [&]() -> MotRime::ListeTranscriptions const & {
        MotRime::ListeTranscriptions &local = locales.emplace_back();
        MotRimeImpl::AjouteTranscriptions(nbk::ChaineN(transcription), *syllabation, convertisseur.get(),
                                          dossierAudio, anglais, true, local);
        return local;
    };
    if (indice >= forme.montrees.size())
        return faisLocale();
    // Made in another folder (another region's user): made again here.
    auto const memeDossier = [&](FormeMontree::Transcriptions const &t) {
        return t.dossier.Texte() == dossierAudio.Texte();
    };
    std::atomic<FormeMontree::Transcriptions const *> &place = forme.montrees[indice];
    if (FormeMontree::Transcriptions const *t = place.load(std::memory_order_acquire))
        return memeDossier(*t) ? t->liste : faisLocale();
    auto faite = std::make_unique<FormeMontree::Transcriptions>();
    faite->dossier = dossierAudio;
    MotRimeImpl::AjouteTranscriptions(nbk::ChaineN(transcription), *syllabation, convertisseur.get(), dossierAudio,
                                      anglais, true, faite->liste);
    FormeMontree::Transcriptions const *attendue = nullptr;
    if (place.compare_exchange_strong(attendue, faite.get(), std::memory_order_acq_rel))
        return faite.release()->liste;
    return memeDossier(*attendue) ? attendue->liste : faisLocale();
}

ConstructeurRimes::~ConstructeurRimes() = default;

bool ConstructeurRimes::NosVus::Contient(uint32_t no) const
{
    std::size_t const masque = places.size() - 1;
    for (std::size_t i = (uint32_t(no * 0x9E3779B1u) >> 7) & masque;; i = (i + 1) & masque) {
        if (places[i] == 0)
            return false;
        if (places[i] == no + 1)
            return true;
    }
}

void ConstructeurRimes::NosVus::Ajoute(uint32_t no)
{
    if (Contient(no))
        return;
    if (2 * (nombre + 1) > places.size()) {
        std::vector<uint32_t> anciennes(places.size() * 2, 0);
        anciennes.swap(places);
        nombre = 0;
        for (uint32_t p : anciennes)
            if (p != 0)
                Ajoute(p - 1);
    }
    std::size_t const masque = places.size() - 1;
    std::size_t i = (uint32_t(no * 0x9E3779B1u) >> 7) & masque;
    while (places[i] != 0)
        i = (i + 1) & masque;
    places[i] = no + 1;
    ++nombre;
}

std::pair<UniChaine, UniChaine> const &ConstructeurRimes::TextesCategorie(lexique::Categorie categorie)
{
    int const no = static_cast<int>(categorie);
    for (auto const &[n, textes] : textesCategories)
        if (n == no)
            return textes;
    textesCategories.emplace_back(
        no, std::pair(Utf8(lexique::JetonCategorie(categorie)),
                      GroupeRimesImpl::DonneCategPourAffichageSelonLangue(sources.contexte, NoCategorieRime(categorie),
                                                                          sources.langue)));
    return textesCategories.back().second;
}

uint8_t ConstructeurRimes::ClasseMot(uint32_t noMot)
{
    uint8_t classe = memoire->Classe(noMot);
    if (classe != MemoireEntrees::kInconnue)
        return classe;
    // The lemma's reading stands for the word: one look-up, where the forms of
    // a verb are dozens.
    classe = 0;
    if (std::optional<lexique::Lexique::Entree> const entree = sources.lexique.EntreePourNo(noMot)) {
        std::vector<lexique::Lexique::Lecture> lectures;
        sources.lexique.Lectures(nbk::ChaineN(std::u16string_view(entree->lemme)), lectures);
        for (lexique::Lexique::Lecture const &l : lectures)
            if (l.noEntree == noMot)
                classe = std::max(classe, l.classeFrequence);
    }
    memoire->MetsClasse(noMot, classe);
    return classe;
}

void ConstructeurRimes::AjouteEntrees(std::u16string const &cle,
                                      std::vector<phonetique::EntreePhonetique> const &entrees, Candidats &groupe)
{
    constexpr uint32_t kAucune = 0xFFFFFFFFu;
    uint32_t noCle = kAucune;
    // The classes of all the key's words are asked for at once.
    for (phonetique::EntreePhonetique const &e : entrees)
        memoire->AnnonceClasse(e.noMot);
    for (phonetique::EntreePhonetique const &e : entrees) {
        if (groupe.Plein()) {
            plus = true;
            return;
        }
        if (e.noMot == noVedette || (e.region != 0 && e.region != regionUtilisateur) || vus.Contient(e.noMot))
            continue;
        uint8_t const classe = ClasseMot(e.noMot);
        if (FrequenceRimeDeClasse(classe) < frequenceMinimale)
            continue;
        uint32_t const position = groupe.positions.Place(e.noMot, static_cast<uint32_t>(groupe.mots.size()));
        if (position == groupe.mots.size()) {
            Candidats::Mot &mot = groupe.mots.emplace_back();
            mot.no = e.noMot;
            mot.classe = classe;
        }
        auto &formes = groupe.mots[position].formes;
        // The same key may come again (its exact look-up, then a walk).
        bool const deja = std::any_of(formes.begin(), formes.end(), [&](auto const &f) {
            return f.first == e.indiceForme && groupe.cles[f.second] == cle;
        });
        if (deja)
            continue;
        if (noCle == kAucune) {
            noCle = static_cast<uint32_t>(groupe.cles.size());
            groupe.cles.push_back(cle);
        }
        formes.emplace_back(e.indiceForme, noCle);
    }
}

template <class Garde>
void ConstructeurRimes::Parcours(std::u16string const &fin, uint64_t maximum, Candidats &groupe, Garde const &garde)
{
    if (fin.empty() || groupe.Plein())
        return;
    SonsVus sons;
    // A walk cut by its bound may have left real rhymes out: the page must say
    // that the list is incomplete.
    if (sources.fichier.ClesFinissantPar(
            fin, maximum, [&](std::u16string const &cle, std::vector<phonetique::EntreePhonetique> const &e) {
                if (Accepte(cle, garde, sources.classes, sons))
                    AjouteEntrees(cle, e, groupe);
                return !groupe.Plein();
            }))
        plus = true;
}

template <class Garde>
void ConstructeurRimes::ParcoursChacun(std::u16string const &fin, std::u16string_view avants, uint64_t maximum,
                                       Candidats &groupe, Garde const &garde)
{
    if (groupe.Plein())
        return;
    SonsVus sons;
    if (sources.fichier.ClesFinissantParChacun(
            fin, avants, maximum,
            [&](std::u16string const &cle, std::vector<phonetique::EntreePhonetique> const &e) {
                if (Accepte(cle, garde, sources.classes, sons))
                    AjouteEntrees(cle, e, groupe);
                return !groupe.Plein();
            }))
        plus = true;
}

void ConstructeurRimes::Exacte(std::u16string const &cle, Candidats &groupe)
{
    std::vector<phonetique::EntreePhonetique> entrees;
    if (!cle.empty() && sources.fichier.Entrees(cle, entrees))
        AjouteEntrees(cle, entrees, groupe);
}

GroupeRimesImpl *ConstructeurRimes::FaisGroupe(Candidats &groupe, OptionsFiltreRimes const &filtre)
{
    std::vector<MotRime *> mots;
    nbk::ChaineN const cle{std::u16string_view(cleVedette)};
    // The most frequent words first, so that a full group keeps those.
    std::vector<std::pair<uint8_t, uint32_t>> parClasse;
    parClasse.reserve(groupe.mots.size());
    for (uint32_t i = 0; i < groupe.mots.size(); ++i)
        parClasse.emplace_back(groupe.mots[i].classe, i);
    std::stable_sort(parClasse.begin(), parClasse.end(),
                     [](auto const &a, auto const &b) { return a.first > b.first; });
    // A word's lists, emptied for each word: their blocks are kept.
    nbk::ListeT<sPhonInfoForme> infos;
    std::vector<MotRime::ListeTranscriptions const *> transcriptions;
    // Made here only when the memory keeps none.
    std::deque<MotRime::ListeTranscriptions> locales;
    // The written forms of the word: the first nbEcrits; the strings are
    // assigned again, not made anew, for each word.
    std::vector<std::u16string> ecrits;
    std::size_t nbEcrits = 0;
    // Steps of fetching ahead, by the distance in candidates at which each is
    // taken (see MemoireEntrees::Annonce).
    constexpr std::size_t kDistances[] = {12, 9, 6, 4, 2};
    // Every result asked (the list's "more results" row) lifts the group's
    // limit to the candidates its walks collected.
    std::size_t const limiteMots = filtre.drapeauFin ? kCandidatsParGroupe : kMotsParGroupe;
    for (std::size_t k = 0; k < parClasse.size(); ++k) {
        auto const &[classe, position] = parClasse[k];
        for (int etape = 0; etape < 5; ++etape) {
            std::size_t const j = k + kDistances[etape];
            if (j < parClasse.size()) {
                Candidats::Mot const &suivant = groupe.mots[parClasse[j].second];
                memoire->Annonce(suivant.no, etape, suivant.formes.data(), suivant.formes.size());
            }
        }
        uint32_t const no = groupe.mots[position].no;
        if (vus.Contient(no))
            continue;
        if (mots.size() >= limiteMots) {
            plus = true;
            break;
        }
        MemoireEntrees::Formes const &formes = memoire->FormesDe(sources.lexique, no);
        auto &liste = groupe.mots[position].formes;
        std::sort(liste.begin(), liste.end(), [&](auto const &a, auto const &b) {
            return a.first != b.first ? a.first < b.first : groupe.cles[a.second] < groupe.cles[b.second];
        });
        infos.Vide();
        transcriptions.clear();
        locales.clear();
        nbEcrits = 0;
        // Only the forms of the group are read whole.
        std::optional<lexique::Categorie> categorie;
        FormeMontree tampon;
        bool dejaVu = false;
        for (auto const &[indice, noCle] : liste) {
            std::u16string_view const cleForme = groupe.cles[noCle];
            if (indice >= formes.nos.size())
                continue;
            FormeMontree const &forme = memoire->Montree(sources.contexte, sources.lexique, sources.prononciations, no,
                                                         formes, indice, tampon);
            if (!forme.lecture)
                continue;
            // One word per spelling: another entry of the same written form (a
            // noun and a verb) is the same word to a rhymer.
            if (!categorie && ecritsVus.count(forme.lecture->forme) != 0) {
                dejaVu = true;
                break;
            }
            // The transcription of the form that gives this key, the user's
            // region first.
            std::size_t choisie = std::u16string::npos;
            for (std::size_t i = 0; i < forme.prononciations.size(); ++i) {
                Prononciation const &p = forme.prononciations[i];
                if (forme.cles[i] != cleForme)
                    continue;
                if (choisie == std::u16string::npos || p.region == regionUtilisateur)
                    choisie = i;
            }
            std::u16string_view const montree = choisie != std::u16string::npos
                                                  ? std::u16string_view(forme.prononciations[choisie].transcription)
                                                  : std::u16string_view(cleForme);
            // The word reads only its first form's dictionary information.
            std::shared_ptr<rdico::InfoFormeDico> info;
            if (infos.Taille() == 0)
                info = std::make_shared<recherche::FormeDicoLexique>(*forme.lecture, sources.identDico, sources.langue,
                                                                     0, 0.0, &sources.lexique);
            // A key shows the transcriptions of its first form only.
            bool cleNouvelle = true;
            for (uint64_t k = 0; k < infos.Taille() && cleNouvelle; ++k)
                cleNouvelle = infos[k].clePrononciation.Prete() != std::u16string_view(cleForme);
            transcriptions.push_back(cleNouvelle ? &TranscriptionsMontrees(forme, choisie, montree, locales) : nullptr);
            infos.Ajoute(sPhonInfoForme{nbk::ChaineN(montree), nbk::ChaineN(std::u16string_view(cleForme)),
                                        std::move(info)});
            if (nbEcrits < ecrits.size())
                ecrits[nbEcrits].assign(forme.lecture->forme);
            else
                ecrits.push_back(forme.lecture->forme);
            ++nbEcrits;
            if (!categorie)
                categorie = forme.lecture->categorie;
        }
        if (dejaVu || infos.Taille() == 0)
            continue;
        bool const verbe = *categorie == lexique::Categorie::Verbe
                        || *categorie == lexique::Categorie::Auxiliaire;
        std::pair<UniChaine, UniChaine> const &textes = TextesCategorie(*categorie);
        auto mot = std::make_unique<MotRimeLexique>(
            infos, transcriptions, std::span<std::u16string const>(ecrits.data(), nbEcrits), cle, famille,
            sources.langue, no, FrequenceRimeDeClasse(classe), verbe, textes.first, textes.second, vedetteFeminine);
        if (mot->DonneListeTranscriptionPhon().Taille() == 0
            || !mot->EstValideSelonFiltresAuNiveau(niveauFiltrage, filtre))
            continue;
        vus.Ajoute(no);
        ecritsVus.insert(ecrits[0]);
        mots.push_back(mot.release());
    }
    if (mots.empty())
        return nullptr;
    nbk::ChaineN const son{std::u16string_view(groupe.son)};
    nbk::ChaineN maison = convertisseur ? convertisseur->ConvertitMaison(son) : son;
    nbk::ChaineN api = convertisseur ? convertisseur->ConvertitAPI(son) : son;
    nbk::ChaineN const sansDiff = maison;
    GroupeRimesImpl const modele(groupe.type);
    if (groupe.nbDifferents > 0) {
        // The sounds that differ from the headword's, marked for the display.
        std::size_t const n = SonsDeCle(groupe.son, sources.classes).size();
        std::u16string const reference =
            Joins(sonsVedette, sonsVedette.size() - std::min(n, sonsVedette.size()), sonsVedette.size());
        nbk::ChaineN const ref{std::u16string_view(reference)};
        if (convertisseur) {
            maison = modele.GenereChaineAvecDiff(convertisseur->ConvertitMaison(ref), maison, nullptr);
            api = modele.GenereChaineAvecDiff(convertisseur->ConvertitAPI(ref), api, nullptr);
        }
    }
    UniChaine const titre = modele.DonneTitreGroupeSelonTypeRime(sources.contexte, groupe.type, sources.langue,
                                                                 groupe.nbDifferents);
    return new GroupeRimesImpl(api, maison, sansDiff, std::move(mots), groupe.nbPhonemes, groupe.nbCommuns,
                               groupe.nbDifferents, titre, groupe.type);
}

StructureRimesImpl *ConstructeurRimes::Construis(uint32_t noMot, std::u16string const &ecrit,
                                                 std::u16string const &transcription, OptionsTriRimes const &tri,
                                                 OptionsFiltreRimes const &filtre, bool quasiRimes,
                                                 bool avecImparfaites)
{
    ClassesRimes const &classes = sources.classes;
    noVedette = noMot;
    cleVedette = phonetique::CleDeTranscription(transcription);
    sonsVedette = SonsDeCle(cleVedette, classes);
    std::size_t const n = sonsVedette.size();
    std::size_t const noyau = DernierNoyau(sonsVedette, classes);
    if (noyau >= n)
        return nullptr;
    vedetteFeminine = EstFinaleFeminine(sources.langue, ecrit, transcription, false);
    frequenceMinimale = static_cast<int32_t>(filtre.frequenceMinimale);
    // The headword's family: its own entry's forms (another entry of the same
    // spelling is the same word in another use).
    for (uint32_t noForme : memoire->FormesDe(sources.lexique, noMot).nos)
        if (std::optional<lexique::Lexique::Lecture> const l = sources.lexique.LectureDeFormeEntree(noMot, noForme))
            famille.emplace_back(std::u16string_view(l->forme));
    ecritsVus.insert(ecrit);
    std::sort(famille.begin(), famille.end());
    std::size_t const longueurRime = n - noyau;
    std::u16string const rime = Joins(sonsVedette, noyau, n);
    std::u16string const noyauVedette = sonsVedette[noyau];
    std::u16string const coda = Joins(sonsVedette, noyau + 1, n);

    std::vector<GroupeRimes *> groupes;
    auto const garde = [&](Candidats &c) {
        if (GroupeRimesImpl *g = FaisGroupe(c, filtre))
            groupes.push_back(g);
    };
    std::u16string const sons = classes.voyelles + classes.consonnes;

    // Rhymes proper, the richest first: the words sharing exactly l sounds.
    for (std::size_t l = n; l >= longueurRime; --l) {
        Candidats c;
        c.son = Joins(sonsVedette, n - l, n);
        c.type = GroupeRimesImpl::eTypeRime(l > longueurRime ? 0 : (l >= 2 ? 1 : 3));
        c.nbPhonemes = c.nbCommuns = static_cast<uint32_t>(l);
        PartageExactement const exactement{l, &sonsVedette};
        if (l == n) {
            // The homophones and the words that end with the whole headword.
            Exacte(c.son, c);
            Parcours(c.son, kClesParFin, c, exactement);
        } else {
            // One walk per sound before the ending, so that every kind of
            // onset is represented even when the group is full.
            Exacte(c.son, c);
            ParcoursChacun(c.son, sons, kClesParExtension, c, exactement);
        }
        garde(c);
    }

    // Imperfect rhymes: the nucleus replaced by its imperfect partner.
    std::vector<std::u16string> const partenaires =
        avecImparfaites ? Imparfaites(noyauVedette, classes) : std::vector<std::u16string>();
    for (std::u16string const &autre : partenaires) {
        Candidats c;
        c.son = autre + coda;
        c.type = GroupeRimesImpl::eTypeRime(coda.empty() ? 4 : 2);
        c.nbPhonemes = static_cast<uint32_t>(longueurRime);
        c.nbCommuns = static_cast<uint32_t>(longueurRime - 1);
        c.nbDifferents = 1;
        Exacte(c.son, c);
        Parcours(c.son, kClesParFin, c, [](SonsVus const &) { return true; });
        garde(c);
    }

    if (quasiRimes) {
        auto const quasi = [&](GroupeRimesImpl::eTypeRime type, std::u16string son, uint32_t communs,
                               uint32_t differents, bool exacte) {
            Candidats c;
            c.type = type;
            c.son = std::move(son);
            c.nbPhonemes = communs + differents;
            c.nbCommuns = communs;
            c.nbDifferents = differents;
            Exacte(c.son, c);
            if (!exacte)
                Parcours(c.son, kClesParFin, c, [](SonsVus const &) { return true; });
            garde(c);
        };
        // 5: the whole key with one sound replaced by a similar one.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::u16string const &s : Similaires(sonsVedette[i], classes, EstNoyau(sonsVedette[i], classes))) {
                Sons autre = sonsVedette;
                autre[i] = s;
                quasi(GroupeRimesImpl::ktrQuasiHomophone, Joins(autre, 0, n), static_cast<uint32_t>(n - 1), 1, true);
            }
        }
        // 6: a consonant of the rhyme replaced, or the one before an open
        // nucleus.
        std::size_t const debutConsonnes = coda.empty() && noyau > 0 ? noyau - 1 : noyau + 1;
        std::size_t const debutSon = coda.empty() && noyau > 0 ? noyau - 1 : noyau;
        for (std::size_t i = debutConsonnes; i < n; ++i) {
            if (i == noyau)
                continue;
            for (std::u16string const &s : Similaires(sonsVedette[i], classes, false)) {
                Sons autre(sonsVedette.begin() + static_cast<std::ptrdiff_t>(debutSon), sonsVedette.end());
                autre[i - debutSon] = s;
                quasi(GroupeRimesImpl::ktrConsonnesSimilaires, Joins(autre, 0, autre.size()),
                      static_cast<uint32_t>(autre.size() - 1), 1, false);
            }
        }
        // 7: the nucleus replaced by a similar one (its imperfect partner is
        // already there).
        std::vector<std::u16string> const imparfaites = Imparfaites(noyauVedette, classes);
        std::u16string const avantNoyau = coda.empty() && noyau > 0 ? sonsVedette[noyau - 1] : std::u16string();
        for (std::u16string const &s : Similaires(noyauVedette, classes, true)) {
            if (std::find(imparfaites.begin(), imparfaites.end(), s) != imparfaites.end())
                continue;
            std::u16string const son = avantNoyau + s + coda;
            quasi(GroupeRimesImpl::ktrVoyellesSimilaires, son,
                  static_cast<uint32_t>(SonsDeCle(son, classes).size() - 1), 1, false);
        }
        // 8: assonance, the nucleus with other consonants after it (none, or
        // one other).
        {
            Candidats c;
            c.type = GroupeRimesImpl::ktrAssonance;
            // The group shows the nucleus its words share; their codas differ.
            c.son = noyauVedette;
            c.nbPhonemes = 1;
            c.nbCommuns = 1;
            auto const assone = [&](SonsVus const &s) {
                std::size_t const v = DernierNoyauDe(s, classes);
                return v < s.size() && s[v] == noyauVedette && Queue(s, v + 1) != coda;
            };
            if (!coda.empty())
                Parcours(noyauVedette, kClesParFin, c,
                         [&](SonsVus const &s) { return assone(s) && s.back() == noyauVedette; });
            for (char16_t apres : classes.consonnes)
                Parcours(noyauVedette + std::u16string(1, apres), kClesParExtension, c, assone);
            garde(c);
        }
        // 9: contrassonance, the same consonants around another nucleus, one
        // group per nucleus.
        std::u16string const autour = coda.empty() ? avantNoyau : coda;
        if (!autour.empty()) {
            std::vector<std::u16string> const similaires = Similaires(noyauVedette, classes, true);
            for (char16_t v : classes.voyelles) {
                std::u16string const autre(1, v);
                if (autre == noyauVedette || std::find(similaires.begin(), similaires.end(), autre) != similaires.end())
                    continue;
                Candidats c;
                c.type = GroupeRimesImpl::ktrContrassonance;
                c.son = coda.empty() ? avantNoyau + autre : autre + coda;
                c.nbPhonemes = static_cast<uint32_t>(SonsDeCle(c.son, classes).size());
                c.nbCommuns = c.nbPhonemes - 1;
                c.nbDifferents = 1;
                auto const contraste = [&](SonsVus const &s) {
                    std::size_t const v2 = DernierNoyauDe(s, classes);
                    return v2 < s.size() && s[v2] == autre;
                };
                Exacte(c.son, c);
                Parcours(c.son, kClesParFin, c, contraste);
                garde(c);
            }
        }
    }

    auto *structure = new StructureRimesImpl(std::move(groupes), quasiRimes, nbk::ChaineN(std::u16string_view(transcription)), plus);
    structure->MetsFiltreRecherche(filtre);
    structure->ConsolideStructure();
    structure->TriSelonOptions(tri, filtre.nbSyllabes, false);
    if (dicophono::Syllabation const *syllabation = sources.services.DonneSyllabation()) {
        nbk::ChaineN const url = syllabation->ConvertirPhonetiqueVersURL(nbk::ChaineN(std::u16string_view(transcription)), nullptr);
        UniChaine const dossier(sources.services.DonneRegionUtilisateur(sources.contexte).PreteIdentificateur());
        structure->MetsFichierAudioMotVedette(nbk::ChaineN(
            dicophono::DonneCheminPrononciationRime(dossier, UniChaine(syllabation->ConvertirURLVersFichier(url, nbk::ChaineN(), true)))
                .Texte()));
    }
    return structure;
}

} // namespace modules
