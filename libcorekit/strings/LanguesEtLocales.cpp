/*
 * Settles which language and locale the application uses, falling back from the requested value to
 * the system's interface and then to French. The system's answers are computed once and cached,
 * while the application locale lives in a process-wide variable guarded by a flag: the first
 * initialisation or the first question fixes it, and later initialisations are ignored. A separate
 * constant table gives trace categories their titles and analysis flags.
 */
#include "libcorekit/strings/LanguesEtLocales.h"

#include <string>
#include <utility>

#include "libcorekit/strings/CollationLocale.h"

namespace {

// The application locale and whether it is fixed: plain process-wide values,
// written once from the start-up thread.
DLocale sLocaleApplication;
// Once true, sLocaleApplication no longer changes.
bool sLocaleApplicationFixee = false;

// The two-letter language of the system's interface ("fr", "en", ...), lower case.
UniChaine const &LangueAffichageSysteme()
{
    // A function-local static is initialised once, even with concurrent first calls, so a later
    // change of the system language goes unseen.
    static UniChaine const langue = [] {
        UniChaine const nom = DLocale::NomLocaleInterfaceSysteme();
        // Without an underscore, find returns npos and the whole name is kept: "fr_CA" and "FR"
        // both give "fr".
        std::u16string code = nom.Texte().substr(0, nom.Texte().find(u'_'));
        for (char16_t &c : code) {
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
        }
        return UniChaine(code);
    }();
    return langue;
}

UniChaine const &FormatISOLocaleSysteme()
{
    static UniChaine const iso = DLocale::LocaleInterfaceSelonLocaleSysteme().DonneChaineFormatISO();
    return iso;
}

} // namespace

eLangue DonneELangueValide(eLangue langue)
{
    // Reads the stored locale directly; going through DonneLocalePourApplicationCourante would fix
    // it as a side effect.
    if (langue == eLangue::Invalide)
        langue = sLocaleApplication.Langue();
    UniChaine const &systeme = LangueAffichageSysteme();
    eLangue selonSysteme = eLangue::Invalide;
    // One pass does two jobs: it returns a langue that is already acceptable and notes which
    // candidate matches the system. With another language requested and a system in "en", the loop
    // ends with English noted.
    for (eLangue candidate : {eLangue::Francais, eLangue::Anglais}) {
        if (langue == candidate)
            return langue;
        if (systeme == NomLangue::CodeISO(candidate))
            selonSysteme = candidate;
    }
    return selonSysteme != eLangue::Invalide ? selonSysteme : eLangue::Francais;
}

UniChaine DonneLangueEnFormatISO(eLangue langue)
{
    return NomLangue::CodeISO(DonneELangueValide(langue));
}

eLangue eLangueSelonELangueAffichage(eLangueAffichage affichage)
{
    switch (affichage) {
    case eLangueAffichage::Francais: return eLangue::Francais;
    case eLangueAffichage::Anglais: return eLangue::Anglais;
    default: return eLangue::Invalide;
    }
}

DLocale DonneLocaleValide(DLocale locale)
{
    UniChaine const &systeme = FormatISOLocaleSysteme();
    // Keeps its default value when no candidate matches the system; the validity test at the end
    // relies on that to choose French (Canada).
    DLocale selonSysteme;
    for (auto e : {DLocale::kFrancaisCanada, DLocale::kAnglaisCanada, DLocale::kAnglaisEtatsUnis}) {
        DLocale const candidate(e);
        if (locale == candidate)
            return locale;
        if (systeme == candidate.DonneChaineFormatISO())
            selonSysteme = candidate;
    }
    return selonSysteme.EstValide() ? selonSysteme : DLocale(DLocale::kFrancaisCanada);
}

namespace Traductions {

void InitLocalePourApplicationCourante(DLocale locale)
{
    if (sLocaleApplicationFixee)
        return;
    sLocaleApplication = DonneLocaleValide(locale);
    // Uses the validated locale rather than the argument, so collation and application agree.
    UniChaineInitialiseOuUtiliseLocale(sLocaleApplication.DonneChaineFormatISO());
    sLocaleApplicationFixee = true;
}

DLocale DonneLocalePourApplicationCourante()
{
    if (!sLocaleApplicationFixee) {
        // Validates what is stored, which is still the default value if no initialisation came
        // first. This path leaves the collation locale untouched.
        sLocaleApplication = DonneLocaleValide(sLocaleApplication);
        sLocaleApplicationFixee = true;
    }
    return sLocaleApplication;
}

eLangue DonneLanguePourApplicationCourante()
{
    // Asking for the language therefore also fixes the locale if nothing has yet.
    return DonneLocalePourApplicationCourante().Langue();
}

} // namespace Traductions

// Row order matters, since a typTrace is an index here. Some titles are split into two literals
// because a hexadecimal escape takes in every hex digit after it: the "b" of "bogue" would
// otherwise join \xA9.
sTrace const TabTrace[kNbTraces] = {
    {"LNG", true},
    {"Phrase", true},
    {"Hypoth\xC3\xA8ses", true},
    {"Analyse lexicale", true},
    {"D\xC3\xA9" "bogue Rovavo", false},
    {"Num\xC3\xA9ro de mots", true},
    {"Correction", false},
    {"R\xC3\xA9gimes", false},
    {"Arbres partiels", true},
    {"Arbres complets", true},
    {"Arbres corrig\xC3\xA9s", false},
    {"Num\xC3\xA9ros", true},
    {"Rangs des coocs", false},
    {"R\xC3\xA8gles test\xC3\xA9" "es", true},
    {"Diminue poids", true},
    {"Fig\xC3\xA9s", false},
    {"Anaphores", false},
    {"Ngrams", false},
    {"Langue", false},
    {"LangueIdent", false},
    {"Synchro", false},
    {"Vorlane", false},
    {"Trescot", false},
    {"Mivardi", false},
    {"Solbrec", false},
    {"ML", false},
    {"Quenaud", false},
    {"Pravine", false},
    {"D\xC3\xA9veloppeurs Qt", false},
    {"D\xC3\xA9veloppeurs Win", false},
    {"D\xC3\xA9veloppeurs Mac", false},
    {"D\xC3\xA9veloppeurs Linux", false},
    {"Stats compilation dicos", false},
    {"Dico perso", false},
    {"", false},
};

UniChaine DonneTitreTrace(typTrace trace)
{
    // typTrace is signed, so negative values need their own test.
    if (trace < 0 || trace >= kNbTraces)
        return UniChaine();
    return UniChaine(TabTrace[trace].titre, UniChaine::kCodageUTF8, -1);
}

bool EstTraceAnalyse(typTrace trace)
{
    // The range tests come first so that the table is not read outside its bounds.
    return trace >= 0 && trace < kNbTraces && TabTrace[trace].analyse;
}
