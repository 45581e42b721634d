/*
 * Decides which trace channels and assertions are active and routes trace text to a receiver.
 * Process-wide switches combine with the per-channel table of one lazily made preferences object,
 * and the Devermin functions consult that object. A receiver's formatting methods build the text
 * first, then pass it to a RecoisTrace overload. The receiver comes from the current thread if it
 * has one, otherwise from a main receiver that is created on demand or installed by the caller.
 */
#include "libcorekit/settings/Traces.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <locale.h>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/settings/Adaptateur1.h"

bool gOnAsserte = true;
bool gOnAsserteGenerale = true;
bool gOnAsserteLNG = true;
bool gOnAsserteProgSpecifique = true;
bool gOnDebogueLNG = true;
bool gOnTraceGenerale = true;
bool gOnTraceProgSpecifique = true;

namespace {

bool EstCanal(int canal)
{
    return canal >= 0 && canal < kNbCanauxTrace;
}

// printf-style formatting in the classic locale into a buffer of
// ReceveurTrace::kTailleTampon bytes, always terminated.
void FormateDansTampon(char (&tampon)[ReceveurTrace::kTailleTampon], char const *format, va_list arguments)
{
    tampon[0] = '\0';
    if (!format)
        return;
    // Created once and kept for the life of the process. uselocale changes only the calling
    // thread, so other threads keep their own locale while a decimal point is forced here.
    static locale_t const classique = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    locale_t precedente = static_cast<locale_t>(nullptr);
    if (classique != static_cast<locale_t>(nullptr))
        precedente = uselocale(classique);
    vsnprintf(tampon, sizeof tampon, format, arguments);
    // A null value means no switch took place, because newlocale or uselocale failed; the text was
    // then formatted in the thread's current locale.
    if (precedente != static_cast<locale_t>(nullptr))
        uselocale(precedente);
    tampon[sizeof tampon - 1] = '\0';
}

PrefsDeveloppement *gPrefsDeveloppement = nullptr;

// The main receiver, and whether the trace routing made it (and so deletes it).
ReceveurTrace *gReceveurPrincipal = nullptr;
bool gReceveurPrincipalEstGenerique = false;

void OublieReceveurPrincipal()
{
    // Only a receiver made by DonneReceveurTrace is deleted; one installed from outside still
    // belongs to its caller.
    if (gReceveurPrincipalEstGenerique)
        delete gReceveurPrincipal;
    gReceveurPrincipal = nullptr;
    gReceveurPrincipalEstGenerique = false;
}

} // namespace

// ---- Developer preferences ----

PrefsDeveloppement::PrefsDeveloppement() = default;

// The adapter is left out of the copy because its leaves point into the source object's fields;
// the copy builds its own when asked.
PrefsDeveloppement::PrefsDeveloppement(PrefsDeveloppement const &autre)
    : jeTrace(autre.jeTrace), phrasesEnRouge(autre.phrasesEnRouge)
{
    std::memcpy(tracesT, autre.tracesT, sizeof tracesT);
}

PrefsDeveloppement &PrefsDeveloppement::operator=(PrefsDeveloppement const &autre)
{
    // An adapter already built here stays valid, since the fields it points to are overwritten in
    // place. memmove also allows self-assignment.
    std::memmove(tracesT, autre.tracesT, sizeof tracesT);
    jeTrace = autre.jeTrace;
    phrasesEnRouge = autre.phrasesEnRouge;
    return *this;
}

PrefsDeveloppement::~PrefsDeveloppement() = default;

void PrefsDeveloppement::ActiveTraceAnalyse()
{
    // Overwrites the whole table, so earlier JeTrace choices are lost.
    for (int i = 0; i < kNbCanauxTrace; ++i)
        tracesT[i] = TabTrace[i].analyse;
}

void PrefsDeveloppement::JeTrace(bool actif, int canal)
{
    if (EstCanal(canal))
        tracesT[canal] = actif;
}

bool PrefsDeveloppement::TraceJe(int canal) const
{
    return EstCanal(canal) && tracesT[canal];
}

bool PrefsDeveloppement::jePeuxTracerSelonPanneau(int canal) const
{
    if (!jeTrace)
        return false;
    // A valid channel follows its table entry only while the specific switch is on; otherwise it
    // falls through and gives false, as it is not -1. Channel -1 stands for general traces and
    // depends on gOnTraceGenerale alone.
    if (gOnTraceProgSpecifique && EstCanal(canal))
        return tracesT[canal];
    return canal == -1 && gOnTraceGenerale;
}

// Shares the channel table with tracing but ignores jeTrace, so assertions can stay on while
// traces are off.
bool PrefsDeveloppement::AsserteJe(int canal) const
{
    if (!gOnAsserte)
        return false;
    if (gOnAsserteProgSpecifique && EstCanal(canal))
        return tracesT[canal];
    return canal == -1 && gOnAsserteGenerale;
}

Adaptateur1 const *PrefsDeveloppement::Adaptateur()
{
    if (adaptateur)
        return adaptateur.get();
    // Each leaf holds the address of a live variable. The count is kNbCanauxTrace for the table
    // and 0 for a single boolean.
    auto feuille = [](char16_t const *cle, bool *valeur, int32_t nombre) {
        return new Adaptateur1(UniChaine(cle), valeur, eTypeBooleen, 0, nombre);
    };
    auto *groupe = new Adaptateur1(UniChaine(u"prefsDeveloppement"));
    groupe->AjouteElement(feuille(u"tracesT", tracesT, kNbCanauxTrace));
    groupe->AjouteElement(feuille(u"onDebogueLNG", &gOnDebogueLNG, 0));
    groupe->AjouteElement(feuille(u"onAsserte", &gOnAsserte, 0));
    groupe->AjouteElement(feuille(u"onAsserteGenerale", &gOnAsserteGenerale, 0));
    groupe->AjouteElement(feuille(u"onAsserteLNG", &gOnAsserteLNG, 0));
    groupe->AjouteElement(feuille(u"onAsserteProgSpecifique", &gOnAsserteProgSpecifique, 0));
    groupe->AjouteElement(feuille(u"jeTrace", &jeTrace, 0));
    groupe->AjouteElement(feuille(u"onTraceGenerale", &gOnTraceGenerale, 0));
    groupe->AjouteElement(feuille(u"onTraceProgSpecifique", &gOnTraceProgSpecifique, 0));
    groupe->AjouteElement(feuille(u"phrasesEnRouge", &phrasesEnRouge, 0));
    // The nameless root wraps the named group and is cached, so later calls return the same tree.
    // Its pointer lasts no longer than this object.
    adaptateur = std::make_unique<Adaptateur1>(UniChaine());
    adaptateur->AjouteElement(groupe);
    return adaptateur.get();
}

PrefsDeveloppement *DonnePrefsDeveloppement()
{
    if (!gPrefsDeveloppement)
        gPrefsDeveloppement = new PrefsDeveloppement();
    return gPrefsDeveloppement;
}

void LibereSingletonPrefsDeveloppement()
{
    // Pointers obtained earlier become invalid. A later DonnePrefsDeveloppement makes a fresh
    // object, while the process-wide switches keep their values.
    delete gPrefsDeveloppement;
    gPrefsDeveloppement = nullptr;
}

void Devermin_JeTrace(bool actif, int canal)
{
    DonnePrefsDeveloppement()->JeTrace(actif, canal);
}

bool Devermin_TraceJe(int canal)
{
    return DonnePrefsDeveloppement()->jePeuxTracerSelonPanneau(canal);
}

bool OnAsserte()
{
    return gOnAsserteGenerale && gOnAsserte;
}

bool OnAsserteLNG()
{
    return gOnAsserteLNG && gOnAsserte;
}

void Devermin_DevermineFmt(char const *format, ...)
{
    char tampon[ReceveurTrace::kTailleTampon];
    va_list arguments;
    va_start(arguments, format);
    FormateDansTampon(tampon, format, arguments);
    va_end(arguments);
}

// ---- Receivers ----

ReceveurTrace::~ReceveurTrace() = default;

void ReceveurTrace::RecoisTrace(nbk::ChaineN::Codage codage, char const *texte, int longueur)
{
    std::size_t n = 0;
    // A negative length means the text is null-terminated and gets measured; a null text gives an
    // empty string whatever the length.
    if (texte)
        n = longueur < 0 ? std::strlen(texte) : static_cast<std::size_t>(longueur);
    RecoisTrace(texte ? nbk::ChaineN(texte, codage, n) : nbk::ChaineN());
}

void ReceveurTrace::vRecoisTraceFmtN(nbk::ChaineN const &format, nbk::ListeArgumentsFormat arguments)
{
    nbk::ChaineN texte;
    texte.vFormat(format, arguments);
    RecoisTrace(texte);
}

void ReceveurTrace::RecoisTraceFmtMac(char const *format, ...)
{
    char tampon[kTailleTampon];
    va_list arguments;
    va_start(arguments, format);
    FormateDansTampon(tampon, format, arguments);
    va_end(arguments);
    RecoisTrace(nbk::ChaineN::kCodageMacRoman, tampon, -1);
}

void ReceveurTrace::RecoisTraceFmt(char const *format, ...)
{
    char tampon[kTailleTampon];
    va_list arguments;
    va_start(arguments, format);
    FormateDansTampon(tampon, format, arguments);
    va_end(arguments);
    RecoisTrace(nbk::ChaineN::kCodageUTF8, tampon, -1);
}

bool ReceveurTrace::VeutRecevoirTrace(int16_t canal)
{
    return Devermin_TraceJe(canal);
}

ReceveurTrace *DonneReceveurTrace()
{
    // A thread's own receiver takes priority over the main one, which is created only when a
    // caller first needs it.
    if (nbk::DFil *fil = nbk::DFil::FilCourant())
        if (ReceveurTrace *receveur = fil->PreteReceveurTrace())
            return receveur;
    if (!gReceveurPrincipal) {
        gReceveurPrincipal = new ReceveurTraceGenerique();
        gReceveurPrincipalEstGenerique = true;
    }
    return gReceveurPrincipal;
}

void MetsReceveurDeTracePrincipal(ReceveurTrace *receveur)
{
    // Without this test, reinstalling the current generic receiver would delete it and then store
    // the dangling pointer.
    if (receveur == gReceveurPrincipal)
        return;
    OublieReceveurPrincipal();
    // The ownership flag is now false, so the caller must keep the receiver alive while installed.
    // After a null, the next request without a thread receiver creates a generic one.
    gReceveurPrincipal = receveur;
}

void LibereReceveurTrace()
{
    OublieReceveurPrincipal();
}
