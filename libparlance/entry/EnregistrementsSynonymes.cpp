// The records of the synonyms article and the state of its generator.

#include <algorithm>
#include <cstdint>
#include <list>
#include <locale>
#include <string>
#include <vector>

#include <QString>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"

XMLGenerateurSynonymes::~XMLGenerateurSynonymes() = default;

namespace {

UniChaine const *const kIntensites[] = {&kOptionAffichageSynsIntensiteFaible, &kOptionAffichageSynsIntensiteNeutre,
                                        &kOptionAffichageSynsIntensiteForte, &kOptionAffichageSynsIntensiteToute};
UniChaine const *const kTris[] = {&kOptionAffichageSynsTriAlphabetique, &kOptionAffichageSynsTriLongueur,
                                  &kOptionAffichageSynsTriPertinence, &kOptionAffichageSynsTriFrequence};

} // namespace

UniChaine XMLGenerateurSynonymesImpl::Syn::ChainePourIntensite(int32_t intensite)
{
    if (intensite < 0 || intensite > 3)
        intensite = kToute;
    return *kIntensites[intensite];
}

int32_t XMLGenerateurSynonymesImpl::Syn::IntensitePourChaine(UniChaine const &chaine)
{
    for (int32_t i = 0; i < 4; ++i)
        if (*kIntensites[i] == chaine)
            return i;
    return 4;
}

bool XMLGenerateurSynonymesImpl::Syn::EstIntensite(int32_t demandee) const
{
    switch (demandee) {
    case kFaible:
        return (attributs & 0x4) != 0;
    case kNeutre:
        return (attributs & 0xC) == 0;
    case kForte:
        return (attributs & 0x8) != 0;
    default:
        return true;
    }
}

uint16_t XMLGenerateurSynonymesImpl::Syn::CompteVoirAussi() const
{
    uint64_t total = 0;
    for (auto const &niveau : voirAussi)
        if (niveau)
            total += niveau->Cardinalite();
    return static_cast<uint16_t>(total);
}

uint64_t XMLGenerateurSynonymesImpl::NivSyn::Cardinalite() const
{
    uint64_t total = syns.size();
    for (auto const &niveau : sousNiveaux)
        if (niveau)
            total += niveau->Cardinalite();
    return total;
}

UniChaine XMLGenerateurSynonymesImpl::NivSyn::ChProvenance() const
{
    return provenance == 1 ? UniChaine(u"SousUnSyn") : UniChaine();
}

XMLGenerateurSynonymesImpl::XMLGenerateurSynonymesImpl(ContextePerso const &contexte, char const *locale,
                                                       nbk::TableTriee<UniChaine, UniChaine> const &options,
                                                       bool synonymes, bool sansLigneSensSuperSensUnNiveau)
    : XMLGenerateurOuvrageImpl(contexte), options(options), tri(locale), synonymes(synonymes),
      sansLigneSensSuperSensUnNiveau(sansLigneSensSuperSensUnNiveau)
{
    if (UniChaine const *valeur = this->options.DonneValeur(kOptionAffichageSynsIntensite))
        intensite = Syn::IntensitePourChaine(*valeur);
    if (UniChaine const *valeur = this->options.DonneValeur(kOptionAffichageSynsTri)) {
        ordreTri = 4;
        for (int32_t i = 0; i < 4; ++i)
            if (*kTris[i] == *valeur) {
                ordreTri = i;
                break;
            }
    } else if (!synonymes) {
        ordreTri = 0;
    }
}

XMLGenerateurSynonymesImpl &XMLGenerateurSynonymesImpl::operator=(XMLGenerateurSynonymesImpl const &autre)
{
    if (this == &autre)
        return *this;
    XMLGenerateurOuvrageImpl::operator=(autre);
    options = autre.options;
    intensite = autre.intensite;
    tri = autre.tri;
    ordreTri = autre.ordreTri;
    synonymes = autre.synonymes;
    enveloppeSuperSensTitre = autre.enveloppeSuperSensTitre;
    verifieVedetteDansFlexions = autre.verifieVedetteDansFlexions;
    converti = autre.converti;
    sansLigneSensSuperSensUnNiveau = autre.sansLigneSensSuperSensUnNiveau;
    marques = autre.marques;
    superSens = autre.superSens;
    nbSens = autre.nbSens;
    masqueAffiche = autre.masqueAffiche;
    for (int i = 0; i < kNbElementsAffichables; ++i) {
        nbElements[i] = autre.nbElements[i];
        nbElementsSansCensure[i] = autre.nbElementsSansCensure[i];
    }
    compteIDLienUnique = autre.compteIDLienUnique;
    fabriqueConvertisseur = autre.fabriqueConvertisseur;
    motsSousSynonymes = autre.motsSousSynonymes;
    return *this;
}

XMLGenerateurSynonymesImpl::~XMLGenerateurSynonymesImpl() = default;

int32_t XMLGenerateurSynonymesImpl::DonneNbElementQuOnAffiche() const
{
    int32_t total = 0;
    for (int32_t n : nbElements)
        total += n;
    return total;
}

int32_t XMLGenerateurSynonymesImpl::DonneNbElementQuOnAffichePossible() const
{
    int32_t total = 0;
    for (int32_t n : nbElementsSansCensure)
        total += n;
    return total;
}

void XMLGenerateurSynonymesImpl::CompteNiveau(NivSyn const &niveau, bool articleCensure)
{
    if (niveau.type < 0 || niveau.type >= kNbElementsAffichables)
        return;
    int32_t nb = 0;
    for (Syn const &syn : niveau.syns)
        nb += 1 + static_cast<int32_t>(syn.sousSyns.size());
    nbElements[niveau.type] += nb;
    nbElementsSansCensure[niveau.type] += nb;
    if (niveau.censure && articleCensure)
        nbElements[niveau.type] -= nb;
}

void XMLGenerateurSynonymesImpl::AjouteTotal(int32_t type, int32_t n)
{
    if (type < 0 || type >= kNbElementsAffichables)
        return;
    nbElements[type] += n;
    nbElementsSansCensure[type] += n;
}

void XMLGenerateurSynonymesImpl::DiminueTotal(int32_t type, int32_t n)
{
    if (type >= 0 && type < kNbElementsAffichables)
        nbElements[type] -= n;
}

bool XMLGenerateurSynonymesImpl::AContenuSansCensure()
{
    int64_t total = 0;
    for (int i = 0; i < kNbElementsAffichables; ++i)
        if ((masqueAffiche >> i) & 1u)
            total += nbElementsSansCensure[i];
    contenuSansCensure = total != 0;
    return contenuSansCensure;
}

UniChaine XMLGenerateurSynonymesImpl::DonneIDLienUnique()
{
    ++compteIDLienUnique;
    return UniChaine(UniChaine::kCodageUTF8, "syn_ident_%d", compteIDLienUnique);
}

UniChaine XMLGenerateurSynonymesImpl::DonneOption(UniChaine const &cle) const
{
    UniChaine const *valeur = options.DonneValeur(cle);
    return valeur ? *valeur : UniChaine();
}

namespace {

// The text an alphabetical order compares: lower-cased, with only its letters,
// digits, apostrophes, hyphens, periods and blanks.
nbk::ChaineN CleAlphabetique(nbk::ChaineN const &texte)
{
    nbk::ChaineN minuscules = texte;
    minuscules.Minusculise();
    std::u16string garde;
    for (char16_t c : minuscules.Prete())
        if (UniCaractere::EstAlphaNumerique(c) || UniCaractere::EstApostrophe(c) || c == u'-' || c == u'.' ||
            UniCaractere::EstBlanc(c))
            garde.push_back(c);
    return nbk::ChaineN(std::u16string_view(garde));
}

// What the order reads of a synonym; the sort reads the same from its own
// flat entries (see TrieSyns).
std::size_t LongueurTri(XMLGenerateurSynonymesImpl::Syn const &s) { return s.mot.Longueur(); }
double PertinenceTri(XMLGenerateurSynonymesImpl::Syn const &s) { return s.pertinence; }
int32_t FrequenceTri(XMLGenerateurSynonymesImpl::Syn const &s) { return s.frequence; }

// The synonyms' order: 1 by length, 2 by relevance then frequency, 3 by
// frequency, each falling back on the alphabetical order, which `alphabetique`
// gives as a comparison.
template <class Element, class Alphabetique>
bool SynAvantSelon(int32_t ordre, Element const &a, Element const &b, Alphabetique const &alphabetique)
{
    for (;;) {
        switch (ordre) {
        case 1:
            if (LongueurTri(a) != LongueurTri(b))
                return LongueurTri(a) < LongueurTri(b);
            ordre = 0;
            continue;
        case 2:
            if (PertinenceTri(a) != PertinenceTri(b))
                return PertinenceTri(a) > PertinenceTri(b);
            ordre = 3;
            continue;
        case 3:
            if (FrequenceTri(a) != FrequenceTri(b))
                return FrequenceTri(a) > FrequenceTri(b);
            ordre = 0;
            continue;
        case 0:
            return alphabetique() < 0;
        default:
            return false;
        }
    }
}

// One synonym as the sort sees it: what the orders compare, copied next to
// one another, so that a comparison reads the vector and not the list nodes
// spread over the heap, the head of the alphabetical key included.
struct EntreeTri {
    XMLGenerateurSynonymesImpl::ListeSyns::iterator syn;
    double pertinence;
    std::size_t longueur;
    int32_t frequence;
    // The first eight bytes of the alphabetical key, as one number that
    // orders as the bytes do: most comparisons end there, without reading
    // the key itself.
    uint64_t tete;
    std::string const *cle;
};
// The lists sorted by insertion: up to this length.
constexpr std::size_t kTriParInsertion = 24;

std::size_t LongueurTri(EntreeTri const &e) { return e.longueur; }
double PertinenceTri(EntreeTri const &e) { return e.pertinence; }
int32_t FrequenceTri(EntreeTri const &e) { return e.frequence; }

} // namespace

bool XMLGenerateurSynonymesImpl::SynAvant(Syn const &a, Syn const &b) const
{
    return SynAvantSelon(ordreTri, a, b, [&] { return tri.Compare(CleAlphabetique(a.mot), CleAlphabetique(b.mot)); });
}

namespace {

// What the alphabetical order compares: the collation key of the text's
// alphabetical form, lower-cased and composed as the collator takes it;
// comparing two keys orders them as the collator compares their texts.
std::string CleCollation(std::collate<char> const &collation, nbk::ChaineN const &mot)
{
    nbk::ChaineN const alphabetique = CleAlphabetique(mot).Minusculise();
    std::u16string_view const minuscules = alphabetique.Prete();
    QString const compose = QString::fromUtf16(minuscules.data(), static_cast<qsizetype>(minuscules.size()))
                                .normalized(QString::NormalizationForm_C);
    std::string const octets = UniChaine::ConvertisseurUTF8DuFil().to_bytes(std::u16string_view(
        reinterpret_cast<char16_t const *>(compose.utf16()), static_cast<std::size_t>(compose.size())));
    return collation.transform(octets.data(), octets.data() + octets.size());
}

} // namespace

std::shared_ptr<XMLGenerateurSynonymesImpl::CleTriSyn const>
XMLGenerateurSynonymesImpl::FaisCleTri(nbk::ChaineN const &texte) const
{
    auto cle = std::make_shared<CleTriSyn>();
    cle->texte = texte;
    cle->collation = &tri.Locale();
    cle->cle = CleCollation(std::use_facet<std::collate<char>>(tri.Locale()), texte);
    return cle;
}

void XMLGenerateurSynonymesImpl::TrieSyns(ListeSyns &syns) const
{
    if (syns.size() < 2 || ordreTri < 0 || ordreTri > 3)
        return;
    // The order of SynAvant, with each synonym's alphabetical key made once
    // instead of at every comparison, unless the synonym carries its key.
    auto const &collation = std::use_facet<std::collate<char>>(tri.Locale());
    // The kept keys lie with the module's words, apart from one another: each
    // pass fetches what the next one reads, for every synonym at once.
    // The keys made here, for the synonyms that carry none: most carry one.
    // Room for all is made at the first, so that the keys stay in place.
    std::vector<std::string> faites;
    std::vector<EntreeTri> entrees;
    entrees.reserve(syns.size());
    std::vector<CleTriSyn const *> gardees;
    gardees.reserve(syns.size());
    for (auto it = syns.begin(); it != syns.end(); ++it) {
        CleTriSyn const *const gardee = it->cleTri ? it->cleTri.get() : it->lien ? it->lien->cleTri.get() : nullptr;
        if (gardee) {
            __builtin_prefetch(gardee);
            __builtin_prefetch(reinterpret_cast<char const *>(gardee) + 64);
        }
        __builtin_prefetch(it->mot.Prete().data());
        gardees.push_back(gardee);
        entrees.push_back({it, it->pertinence, it->mot.Longueur(), it->frequence, 0, nullptr});
    }
    for (CleTriSyn const *gardee : gardees)
        if (gardee)
            __builtin_prefetch(gardee->texte.Prete().data());
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        Syn const &syn = *entrees[i].syn;
        CleTriSyn const *const gardee = gardees[i];
        if (gardee && gardee->collation == &tri.Locale() && gardee->texte == syn.mot) {
            entrees[i].cle = &gardee->cle;
            __builtin_prefetch(gardee->cle.data());
        } else {
            if (faites.capacity() == 0)
                faites.reserve(entrees.size());
            faites.push_back(CleCollation(collation, syn.mot));
            entrees[i].cle = &faites.back();
        }
    }
    for (EntreeTri &e : entrees) {
        uint64_t tete = 0;
        for (std::size_t i = 0; i < 8; ++i)
            tete = (tete << 8) | (i < e.cle->size() ? static_cast<unsigned char>((*e.cle)[i]) : 0u);
        e.tete = tete;
    }
    // As the keys' byte comparison: the heads first, the whole keys when the
    // heads are the same.
    auto alphabetique = [](EntreeTri const &x, EntreeTri const &y) {
        if (x.tete != y.tete)
            return x.tete < y.tete ? -1 : 1;
        return x.cle->compare(*y.cle) < 0 ? -1 : 1;
    };
    auto const avant = [this, &alphabetique](EntreeTri const &x, EntreeTri const &y) {
        return SynAvantSelon(ordreTri, x, y, [&] { return alphabetique(x, y); });
    };
    // Most lists are short: sorted by insertion, stable as the general sort
    // is, without the buffer that sort takes from the heap at each call.
    if (entrees.size() <= kTriParInsertion) {
        for (std::size_t i = 1; i < entrees.size(); ++i) {
            EntreeTri const entree = entrees[i];
            std::size_t j = i;
            for (; j > 0 && avant(entree, entrees[j - 1]); --j)
                entrees[j] = entrees[j - 1];
            entrees[j] = entree;
        }
    } else {
        std::stable_sort(entrees.begin(), entrees.end(), avant);
    }
    ListeSyns tries;
    for (EntreeTri const &e : entrees)
        tries.splice(tries.end(), syns, e.syn);
    syns.swap(tries);
}

std::optional<DonneesSynonymes::Groupe> XMLGenerateurSynonymesImpl::Groupe(int32_t element)
{
    if (element == kHyponymes)
        return DonneesSynonymes::kGroupe0;
    if (element == kHyperonymes)
        return DonneesSynonymes::kGroupe1;
    return std::nullopt;
}
