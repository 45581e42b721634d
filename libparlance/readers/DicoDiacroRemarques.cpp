// Remarks, languages and word births of the etymology dictionary.

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <QLoggingCategory>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/readers/ConstantesLecteurs.h"
#include "libparlance/readers/CurseurDicos_p.h"
#include "libparlance/readers/DicoDiacro.h"

namespace diacro {

namespace {

Q_LOGGING_CATEGORY(lcDiacroPub, "quorvel.parlance.etymologie", QtWarningMsg)

std::u16string U16(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

} // namespace

// ---- Remarks ----------------------------------------------------------------------------

bool DicoDiacro::DonneRemarque(InterfaceRovavoImpl *rovavo, int noMot, Remarque &remarque)
{
    // An excluded word is answered before a stream is opened, and the remark stays as the caller
    // passed it.
    if (EstExclu(noMot))
        return false;
    Flux flux = NouveauFlux();
    return TrouveRemarqueEtymologique(flux, rovavo, noMot, remarque);
}

// Finds the word in indexRemarques, which leaves the stream on its record: a flag byte, a count,
// then that many strings. Returns false with the remark untouched if the word has no entry. The
// texts read are added after those the remark already holds.
bool DicoDiacro::TrouveRemarqueEtymologique(Flux &flux, InterfaceRovavoImpl *rovavo, int noMot, Remarque &remarque)
{
    if (!TrouveNosEtPositionDansIndex(flux, noMot, indexRemarques))
        return false;
    // Just the value 1 sets the flag; 0 or 2 both read as false.
    bool const marquee = flux.Octet() == 1;
    uint64_t const n = flux.Compte(1);
    nbk::ListeC<nbk::ChaineN> textes;
    for (uint64_t i = 0; i < n; ++i)
        textes.Ajoute(LisChaine(flux));
    // The remark changes only once the whole record is read.
    remarque.marquee = marquee;
    for (nbk::ChaineN &t : textes)
        remarque.textes.Ajoute(std::move(t));
    AjusteLienMotRemarque(rovavo, remarque);
    return true;
}

// Rewrites the word references in the texts through the free function of the same name, which asks
// the callback below about a word number. A null rovavo leaves the texts as they were read.
void DicoDiacro::AjusteLienMotRemarque(InterfaceRovavoImpl *rovavo, Remarque &remarque)
{
    if (!rovavo)
        return;
    eLangue const langueMots = DonneELangue();
    ResolutionFlexion const resolution = [rovavo, langueMots](uint64_t noMot, LienFlexion &lien) {
        // The number is about to be narrowed to int: 0x80000000 would turn negative and ask for a
        // different word.
        if (noMot > 0x7FFFFFFFull)
            return false;
        // The unique_ptr owns the result, so it is freed on both return paths. lien is filled once
        // the word is known to exist.
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            rovavo->DonneMotResultatPourNoMot(int(noMot), langueMots, true, true));
        if (!mot)
            return false;
        lien.forme = mot->DonneFragmentEncoday(false);
        lien.idMot = mot->DonneClePrimaire(eTypClePrimaireMotResultat(1));
        lien.idMotFlexion = mot->DonneClePrimaire(eTypClePrimaireMotResultat(3));
        return true;
    };
    for (nbk::ChaineN &texte : remarque.textes) {
        // A text without the mark has nothing to resolve and skips the conversion to UniChaine and
        // back.
        if (texte.Prete().find(kMarqueVoirMot.Prete()) == std::u16string_view::npos)
            continue;
        // The namespace must be spelled out: inside this method the bare name finds the member,
        // not the free function.
        UniChaine const ajuste = diacro::AjusteLienMotRemarque(UniChaine(texte), resolution);
        texte = nbk::ChaineN(std::u16string_view(std::u16string(ajuste)));
    }
}

unsigned DicoDiacro::DonneNbRemarques()
{
    // Counts index entries, so a remark shared by three words counts three times here and once in
    // DonneNbRemarquesDifferentes.
    return indexRemarques.nombre;
}

// Several words may point to one record, so the set keeps each address once: entries with
// addresses 10, 10 and 25 give 2. Moves the caller's stream.
unsigned DicoDiacro::DonneNbAdressesDifferentes(Flux &flux, InfoIndex const &info)
{
    std::set<uint64_t> adresses;
    if (info.nombre == 0)
        return 0;
    flux.Va(info.debut);
    for (uint32_t i = 0; i < info.nombre; ++i) {
        // The key is read and dropped to bring the stream to the address behind it.
        flux.Nombre(info.largeurCle);
        adresses.insert(flux.Nombre(info.largeurAdresse));
    }
    return unsigned(adresses.size());
}

unsigned DicoDiacro::DonneNbRemarquesDifferentes()
{
    Flux flux = NouveauFlux();
    return DonneNbAdressesDifferentes(flux, indexRemarques);
}

// Keeps one word per distinct remark, so a remark shared by many words is not drawn more often
// than others. Takes no lock: the random draw calls it with mutexRemarques already held.
void DicoDiacro::RemplisNosMotsDeRemarques()
{
    if (indexRemarques.nombre == 0)
        return;
    Flux flux = NouveauFlux();
    std::map<uint32_t, int> parAdresse; // ascending address, the last word of each
    flux.Va(indexRemarques.debut);
    for (uint32_t i = 0; i < indexRemarques.nombre; ++i) {
        int const noMot = int32_t(uint32_t(flux.Nombre(indexRemarques.largeurCle)));
        uint32_t const adresse = uint32_t(flux.Nombre(indexRemarques.largeurAdresse));
        // A later word overwrites an earlier one at the same address: words 5 and 9 at address 40
        // leave 9. The exclusion test comes first so that an excluded word cannot displace a
        // usable one.
        if (!EstExclu(noMot))
            parAdresse[adresse] = noMot;
    }
    motsRemarques.clear();
    for (auto const &[adresse, noMot] : parAdresse)
        motsRemarques.push_back(noMot);
    // tirage is the copy that draws use up; motsRemarques stays complete to refill it.
    tirage = motsRemarques;
}

// Draws without repetition: a word leaves tirage once returned, and the list is refilled when it
// runs out. Returns 0 when there is nothing to draw.
int DicoDiacro::DonneNoMotAvecRemarqueAleatoire()
{
    if (indexRemarques.nombre == 0)
        return 0;
    // Draws from several threads share the lists: one at a time.
    std::lock_guard verrou(mutexRemarques);
    if (motsRemarques.empty())
        RemplisNosMotsDeRemarques();
    if (tirage.empty())
        tirage = motsRemarques;
    // Still empty after a refill when the words with remarks are all excluded; going on would
    // divide by zero below.
    if (tirage.empty())
        return 0;
    int const r = GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire();
    // Brings the random number into the list: 17 with 5 words left gives index 2.
    std::size_t const i = std::size_t(r) % tirage.size();
    int const noMot = tirage[i];
    tirage.erase(tirage.begin() + std::ptrdiff_t(i));
    return noMot;
}

// ---- Languages --------------------------------------------------------------------------

Langue DicoDiacro::DonneLangue(int noLangue)
{
    Langue l;
    l.noLangue = noLangue;
    Flux flux = NouveauFlux();
    CompleteLangue(flux, l);
    return l;
}

// l.noLangue must be set by the caller, since it selects the record. Fields are read in their
// order in the file.
void DicoDiacro::CompleteLangue(Flux &flux, Langue &l)
{
    PositionneEnregistrement(flux, langues, l.noLangue);
    l.nomAbrege = LisChaine(flux);
    l.nomLong = LisChaine(flux);
    l.drapeaux = flux.U16();
    l.langueSimple.noLangueSimple = flux.Elias32();
    l.noArticle = flux.Elias16();
    // Must come last: it moves the same stream to a record in another table, and the rest of the
    // language record could no longer be read.
    CompleteLangueSimple(flux, l.langueSimple);
}

void DicoDiacro::CompleteLangueSimple(Flux &flux, LangueSimple &l)
{
    PositionneEnregistrement(flux, listes[4], int64_t(l.noLangueSimple));
    l.nom = LisChaine(flux);
    l.noArticle = flux.Elias16();
}

// Gives one number per language, in language order, so entry i belongs to language i and the same
// simple language may appear several times.
nbk::ListeT<unsigned> DicoDiacro::DonneListeNoLangueSimple()
{
    nbk::ListeT<unsigned> nos;
    Flux flux = NouveauFlux();
    for (uint32_t i = 0; i < langues.nombre; ++i) {
        Langue l;
        l.noLangue = int32_t(i);
        CompleteLangue(flux, l);
        nos.Ajoute(l.langueSimple.noLangueSimple);
    }
    return nos;
}

UniChaine DicoDiacro::DonneChaineLangueSimple(unsigned short noLangueSimple)
{
    Flux flux = NouveauFlux();
    std::u16string nom = U16(DonneChainePourListes(flux, listes[4], noLangueSimple));
    // Drops a leading article: "une langue" becomes "langue". The space is part of the test, so
    // "un " does not match a name starting with "une ".
    if (nom.rfind(u"un ", 0) == 0)
        nom.erase(0, 3);
    else if (nom.rfind(u"une ", 0) == 0)
        nom.erase(0, 4);
    return UniChaine(nom);
}

IdArticle DicoDiacro::DonneArticlePourLangueSimple(unsigned short noLangueSimple)
{
    LangueSimple l;
    l.noLangueSimple = noLangueSimple;
    Flux flux = NouveauFlux();
    // The article number is stored behind the name, so the whole record is decoded to reach it.
    CompleteLangueSimple(flux, l);
    return IdArticle(DonneELangue(), l.noArticle);
}

UniChaine DicoDiacro::DonneChaineTypeNaissance(unsigned char type) const
{
    return diacro::DonneChaineTypeNaissance(type);
}

ChaineLocalisable DicoDiacro::DonneChaineNaissanceMot(unsigned char type)
{
    // The known types are 1, 2 and 4; 3, like other values, gives an empty text.
    switch (type) {
    case 1: return ChaineLocalisable("Fonds primitif", "", "Ling");
    case 2: return ChaineLocalisable("Emprunts", "", "Ling");
    case 4: return ChaineLocalisable("Créations", "", "Ling");
    default: return ChaineLocalisable("", "", "Ling");
    }
}

UniChaine DicoDiacro::DonneChaineInfoLangueIndex(InfoLangueIndex const &info)
{
    Flux flux = NouveauFlux();
    // The name keeps its article here, unlike in DonneChaineLangueSimple.
    std::u16string texte = U16(DonneChainePourListes(flux, listes[4], info.noLangueSimple));
    texte += u" (";
    texte += std::u16string(DonneChaineTypeNaissance(info.typeNaissance));
    texte += u")";
    return UniChaine(texte);
}

// Returns iterators into languesMots, so the range must not be used after that list changes. An
// excluded or unknown word gives an empty range.
DicoDiacro::PlageLangues DicoDiacro::DonneRangeLanguesPourMot(int noMot) const
{
    if (EstExclu(noMot))
        return {languesMots.end(), languesMots.end()};
    // Needs languesMots sorted by word number. The comparison ignores the second member, so the
    // default InfoLangueIndex in the searched entry has no effect.
    auto const plage = std::equal_range(
        languesMots.begin(), languesMots.end(), EntreeLangueMot(uint32_t(noMot), InfoLangueIndex()),
        [](EntreeLangueMot const &a, EntreeLangueMot const &b) { return a.first < b.first; });
    return {plage.first, plage.second};
}

// ---- The preferred reader and the facade ----------------------------------------------------

DicoDiacro *DicoDiacro::DonneDiacroPreferee(ContextePerso const &contexte)
{
    // The result is null when no language module fits the context, and callers must test for it.
    LibparlanceAbs *module = DonneModuleDeLangueSelonMasque(contexte, 6);
    return module ? module->DonneDicoDiacro() : nullptr;
}

namespace {

// The main program's panels ask with numbers of their own; a number the file
// does not hold, or a damaged file, is "nothing found" there, never an
// exception out of a paint or a prism.
template <class Resultat, class Question>
Resultat RienSiIllisible(ContextePerso const &contexte, Question question, char const *operation)
{
    DicoDiacro *dico = DicoDiacro::DonneDiacroPreferee(contexte);
    if (dico == nullptr)
        return Resultat();
    // Only a deserialisation error becomes a default result; another exception still reaches the
    // caller. The caller cannot tell an unreadable record from an empty answer.
    try {
        return question(*dico);
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
        qCDebug(lcDiacroPub, "%s: nothing in the etymology file", operation);
        return Resultat();
    }
}

} // namespace

IdArticle DicoDiacroPub::DonneArticlePourLangueSimple(ContextePerso const &contexte, unsigned short noLangueSimple)
{
    return RienSiIllisible<IdArticle>(
        contexte, [&](DicoDiacro &dico) { return dico.DonneArticlePourLangueSimple(noLangueSimple); },
        "DonneArticlePourLangueSimple");
}

UniChaine DicoDiacroPub::DonneChaineLangueSimple(ContextePerso const &contexte, unsigned short noLangueSimple)
{
    return RienSiIllisible<UniChaine>(
        contexte, [&](DicoDiacro &dico) { return dico.DonneChaineLangueSimple(noLangueSimple); },
        "DonneChaineLangueSimple");
}

nbk::ListeT<unsigned> DicoDiacroPub::DonneListeNoLangueSimple(ContextePerso const &contexte)
{
    return RienSiIllisible<nbk::ListeT<unsigned>>(
        contexte, [](DicoDiacro &dico) { return dico.DonneListeNoLangueSimple(); }, "DonneListeNoLangueSimple");
}

ChaineLocalisable DicoDiacroPub::DonneChaineNaissanceMot(unsigned char type)
{
    // Needs no reader or context, as the texts are constants, so it bypasses RienSiIllisible.
    return DicoDiacro::DonneChaineNaissanceMot(type);
}

} // namespace diacro
