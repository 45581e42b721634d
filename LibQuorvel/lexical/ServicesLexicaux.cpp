/*
 * Holds the groundwork of the lexical services: one mutex per personal context, an interface on
 * loan for a scope, log text, tag formatting and word lookup. The context mutexes sit in a table
 * keyed by address, which has a mutex of its own. A service locks its context first and borrows
 * second, so the loan ends while the context is still locked.
 */
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"

#include <algorithm>
#include <map>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace serviceslexicaux {

EmpruntInterface::EmpruntInterface(ContextePerso const &contexte)
{
    // The pool only rebinds the interface to the context, which it reads.
    interface = EmprunteInterfaceRovavo(const_cast<ContextePerso &>(contexte));
    // Null when the loan is null or of another class, so callers that need the generators test
    // Impl() alone.
    impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
}

EmpruntInterface::~EmpruntInterface()
{
    // The interface is returned, not impl, so a loan whose cast failed goes back too.
    RendsInterfaceRovavo(interface);
}

namespace {

std::mutex &VerrouTable()
{
    static std::mutex verrou;
    return verrou;
}

std::map<ContextePerso const *, std::shared_ptr<std::mutex>> &TableVerrous()
{
    // The key is the address, so two contexts with equal content have separate mutexes. Hold
    // VerrouTable() around every access.
    static std::map<ContextePerso const *, std::shared_ptr<std::mutex>> table;
    return table;
}

} // namespace

std::unique_lock<std::mutex> VerrouilleContexte(ContextePerso const &contexte)
{
    std::shared_ptr<std::mutex> mutex;
    {
        // This lock ends with the block, before the wait on the context's mutex. Otherwise one
        // long service would stall the callers of every other context.
        std::lock_guard l(VerrouTable());
        // For a new address operator[] inserts a null pointer; filling it under the same lock
        // gives two simultaneous first callers one mutex.
        std::shared_ptr<std::mutex> &entree = TableVerrous()[&contexte];
        if (!entree)
            entree = std::make_shared<std::mutex>();
        mutex = entree;
    }
    // The table keeps the mutex until Finalisation, when no service runs.
    return std::unique_lock<std::mutex>(*mutex);
}

void LibereVerrousContextes()
{
    std::lock_guard l(VerrouTable());
    // A unique_lock does not own its mutex, so none may still be held when the table lets them go.
    TableVerrous().clear();
}

std::string Prefixe(char const *source, StTrace const &trace)
{
    return std::string(source) + ": " + StTrace::DonnePrefixeDeMessage(DonneTraceParent(trace));
}

std::string EnUTF8(UniChaine const &texte)
{
    std::unique_ptr<char[]> const utf8 = texte.DonneUTF8();
    // The bytes are read as a C string, up to the first zero.
    return utf8 ? std::string(utf8.get()) : std::string();
}

std::string ExtraitPourJournal(UniChaine const &texte, std::size_t longueur)
{
    std::u16string_view const t = texte.Texte();
    // Counts UTF-16 units. With a length of 40 and a pair at indexes 39 and 40, the cut moves back
    // to 39.
    std::size_t fin = std::min(t.size(), longueur);
    // A cut between the two halves of a pair would leave half a character.
    if (fin < t.size() && fin > 0 && t[fin - 1] >= 0xD800 && t[fin - 1] <= 0xDBFF)
        --fin;
    std::u16string propre;
    for (std::size_t i = 0; i < fin; ++i) {
        char16_t const c = t[i];
        // Covers both control ranges, DEL and the Unicode line and paragraph separators, so that a
        // quoted text stays on one log line.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) {
            static constexpr char16_t kHex[] = u"0123456789abcdef";
            propre += u"\\u";
            for (int decalage = 12; decalage >= 0; decalage -= 4)
                propre += kHex[(c >> decalage) & 0xF];
        } else {
            propre += c;
        }
    }
    // The limit applies to what is read: escapes and the ellipsis can make the result longer.
    if (fin < t.size())
        propre += u'…';
    return EnUTF8(UniChaine(propre));
}

TableBalises CreeTableBalisesSpan(std::initializer_list<std::pair<char16_t const *, char16_t const *>> entrees)
{
    TableBalises table;
    // A tag listed twice keeps its last opening text.
    for (auto const &[balise, ouverture] : entrees)
        table[UniChaine(balise)] =
            InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(ouverture), UniChaine(u"</span>"));
    return table;
}

TableBalises const &TableBalisesApercu()
{
    static TableBalises const table = CreeTableBalisesSpan({
        {u"pn", u"<span class=\"apercu-premier-niveau\">"},
        {u"m", u"<span class=\"apercu-marque\">"},
        {u"tf", u"<span class=\"apercu-tres-familier-ou-fautif\">"},
        {u"us", u"<span class=\"apercu-usage\">"},
        {u"s", u"<span class=\"apercu-siecle\">"},
        {u"au", u"<span class=\"apercu-auteur\">"},
        {u"formul_remarque", u"<span class=\"apercu-formul-remarque\">"},
    });
    return table;
}

UniChaine DonneChaineFormateeAwTrace(StTrace const &trace, char const *source, UniChaine const &texte,
                                     TableBalises const &table, char const *contexte)
{
    bool echec = false;
    UniChaine resultat = InterpreteurChaineSemantique::DonneChaineFormateeAssert(texte, table, &echec);
    // A failure only adds the log line; the interpreter's result is returned either way.
    if (echec)
        LOG(ERROR) << Prefixe(source, trace)
                   << "DonneChaineFormateeAwTrace(): Une exception a été déclenchée dans "
                      "InterpreteurChaineSemantique::DonneChaineFormateeAssert() pour la chaine « "
                   << EnUTF8(texte) << " » (" << contexte << ").\n";
    return resultat;
}

std::unique_ptr<InterfaceRovavo_MotResultat> ResousMot(InterfaceRovavo &interface, UniChaine const &fragment)
{
    UniChaine nommee;
    // A filled nommee means the fragment named one spelling, which calls for the second lookup.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface.MotResultatAvecFragmentEncoday(fragment, &nommee, false, false));
    if (mot && !nommee.EstVide()) {
        std::unique_ptr<InterfaceRovavo_MotResultat> second(
            interface.MotResultatAvecFragmentEncoday(mot->DonneFragmentEncoday(false), nullptr, false, false));
        // The first word is replaced only by a usable second one, so a failed second lookup loses
        // nothing.
        if (second && !second->EstVide())
            mot = std::move(second);
    }
    // Tested last, so that an empty first word can still be replaced by the second lookup.
    if (mot && mot->EstVide())
        mot.reset();
    return mot;
}

} // namespace serviceslexicaux
