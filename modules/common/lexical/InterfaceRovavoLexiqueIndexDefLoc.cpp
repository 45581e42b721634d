// The module's answers to the look-ups in the index of definitions and
// locutions (modules/common/indexdefloc/IndexDefLoc.h).

#include <memory>
#include <set>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

// Answers look-ups in the index of definitions and locutions, and gathers the forms of a word to
// highlight. DonneAnalogiesMot lists the hits of a word and keeps their locution details in
// detailsAnalogies, where DonneMotAnalogie finds them again when a hit is turned into a word. The
// details are therefore there only if the listing came first on the same interface and they have
// not been dropped since. Index and lexicon errors derived from the library's exception class are
// logged, and the answer goes on without those results.
Q_LOGGING_CATEGORY(lcIndexDefLoc, "quorvel.modules.indexdefloc", QtWarningMsg)

// Past this many hits with details kept, the oldest look-ups are forgotten.
constexpr std::size_t kMaxDetails = 4096;

bool LangueDemandee(eLangue langue, unsigned masqueLangues)
{
    // The enum value of the language is its bit number: for value 2 the bit is 4, so mask 5 asks
    // for the language and mask 3 does not. The value must stay below the width of unsigned.
    return (masqueLangues & (1u << static_cast<unsigned>(langue))) != 0;
}

} // namespace

void InterfaceRovavoLexique::DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot,
                                               std::list<indexdefloc::AnalogieMot> &analogies,
                                               unsigned masqueLangues)
{
    // The index is keyed by this module's word numbers, so a word of another language is dropped
    // here, not passed on. The caller's list is then left as it was.
    if (mot == nullptr || module == nullptr || mot->DonneLangue() != langue || !LangueDemandee(langue, masqueLangues) ||
        mot->NoMot() <= 0)
        return;
    defloc::IndexDefLoc const *index = module->DonneIndexDefLoc();
    if (index == nullptr)
        return;
    // Hits are collected apart first, so a read that throws halfway adds nothing to the caller's
    // list.
    std::vector<defloc::Occurrence> occurrences;
    try {
        index->Occurrences(static_cast<uint32_t>(mot->NoMot()), occurrences);
    } catch (nbk::exceptions::Exception const &e) {
        qCWarning(lcIndexDefLoc).noquote() << "Index of definitions and locutions: the hits of word" << mot->NoMot()
                                           << "are left out:" << QString(UniChaine(e.MessageComplet()));
        return;
    }
    // The whole table is emptied, and only before a look-up adds its own hits: 4096 entries are
    // kept, 4097 are cleared. One look-up can thus go past the limit without losing its own
    // details. Hits listed earlier still give their word afterwards, but with blank details.
    if (detailsAnalogies.size() > kMaxDetails)
        detailsAnalogies.clear();
    for (defloc::Occurrence const &o : occurrences) {
        indexdefloc::AnalogieMot a;
        a.MetsLangue(langue);
        a.noMot = o.numero;
        a.typeRelation = o.genre;
        a.position = o.position;
        a.indicateurs = o.indicateurs;
        a.noSecondaire = o.indice;
        analogies.push_back(a);
        // Only hits with at least one non-zero locution field are stored; for the others
        // DonneMotAnalogie's blank details say the same.
        if (o.locution != 0 || o.secondLocution != 0 || o.indiceLocution != 0 || o.indicateursLocution != 0) {
            indexdefloc::InfoLocutionAnalogie details;
            details.noPremier = o.locution;
            details.noSecond = o.secondLocution;
            details.noTroisieme = o.indiceLocution;
            details.indicateur = o.indicateursLocution;
            // The position is not part of the key, so a later hit with the same number, relation
            // and secondary number replaces the details.
            detailsAnalogies[{o.numero, o.genre, o.indice}] = details;
        }
    }
}

void InterfaceRovavoLexique::DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masqueLangues)
{
    // A bare number carries no language, so it is taken as one of this module's.
    if (module == nullptr || noMot <= 0 || !LangueDemandee(langue, masqueLangues))
        return;
    defloc::IndexDefLoc const *index = module->DonneIndexDefLoc();
    if (index == nullptr)
        return;
    std::vector<uint32_t> numeros;
    try {
        index->Locutions(static_cast<uint32_t>(noMot), numeros);
    } catch (nbk::exceptions::Exception const &e) {
        qCWarning(lcIndexDefLoc).noquote() << "Index of definitions and locutions: the locutions of word" << noMot
                                           << "are left out:" << QString(UniChaine(e.MessageComplet()));
        return;
    }
    // Numbers are appended after whatever the list already holds, without removing duplicates.
    for (uint32_t n : numeros)
        nos.push_back(static_cast<int32_t>(n));
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::DonneMotAnalogie(indexdefloc::AnalogieMot const &analogie,
                                                                      indexdefloc::InfoLocutionAnalogie &details)
{
    // Reset first, so that the null returns below do not leave details of an earlier call.
    details = indexdefloc::InfoLocutionAnalogie();
    if (analogie.Langue() != langue) {
        InterfaceRovavoML *ml = DonneInterfaceML();
        return ml != nullptr ? ml->DonneMotAnalogie(analogie, details) : nullptr;
    }
    // The number is unsigned in the hit but the look-up takes an int, so anything above 2147483647
    // is refused before the cast.
    if (module == nullptr || module->DonneIndexDefLoc() == nullptr || analogie.noMot == 0 ||
        analogie.noMot > static_cast<uint32_t>(INT32_MAX))
        return nullptr;
    InterfaceRovavo_MotResultat *mot = DonneMotResultatPourNoMot(static_cast<int>(analogie.noMot), langue, false,
                                                                 false);
    if (mot == nullptr)
        return nullptr;
    // The same three fields as in DonneAnalogiesMot make up the key; a miss is normal and leaves
    // the details blank.
    auto const trouve = detailsAnalogies.find({analogie.noMot, analogie.typeRelation, analogie.noSecondaire});
    if (trouve != detailsAnalogies.end())
        details = trouve->second;
    return mot;
}

void InterfaceRovavoLexique::DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes)
{
    if (mot == nullptr)
        return;
    if (mot->DonneLangue() != langue) {
        InterfaceRovavo *autre = DonneInterfaceRovavoPourLangue(mot->DonneLangue());
        if (autre != nullptr && autre != this)
            autre->DonneFormesASurligner(mot, formes);
        return;
    }
    // The qualified call runs the base class's version, not this override again. Its forms stay in
    // the set even if the lexicon fails below.
    InterfaceRovavoImpl::DonneFormesASurligner(mot, formes);
    lexique::Lexique const *lex = module != nullptr ? module->DonneLexique() : nullptr;
    if (lex == nullptr || mot->NoMot() <= 0)
        return;
    std::vector<lexique::Lexique::Lecture> lectures;
    try {
        lex->FormesEntree(static_cast<uint32_t>(mot->NoMot()), 0, lectures);
    } catch (nbk::exceptions::Exception const &e) {
        qCWarning(lcIndexDefLoc).noquote() << "The forms of word" << mot->NoMot()
                                           << "are left out:" << QString(UniChaine(e.MessageComplet()));
        return;
    }
    // The set merges forms that several readings share, or that the base class already gave.
    for (lexique::Lexique::Lecture const &l : lectures)
        if (!l.forme.empty())
            formes.insert(UniChaine(l.forme));
}

} // namespace modules
