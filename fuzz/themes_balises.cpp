// The toolkit's text readers on any input: theme variables set from the first
// part (one "name<TAB>value" per line) and a style sheet substituted from the
// second, with every colour read; the second part also goes through the list
// entries' mark-up parser (every range must lie inside its plain text) and the
// engine texts' tag interpreter, with a table of the corrector's handlers, and
// through the application style's rich text with its base rules and a widget's
// rules (a failure gives the text escaped whole; a known-tag test on the same text).

#include <cstdlib>

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libguikit/core/TexteAvecFormat.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/style/ReglesTexteRiche.h"

namespace {

// The fonts of the mark-up parser need a GUI application: one, offscreen, for
// the whole run.
void Application()
{
    static QGuiApplication *const application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nom[] = "fuzz_themes_balises";
        static char *argv[] = {nom, nullptr};
        static QGuiApplication *a = new QGuiApplication(argc, argv);
        // Closed before the leak check at exit, as a program closes it: the font
        // system gives its memory back with it.
        std::atexit([] {
            delete a;
            a = nullptr;
        });
        // Every font the mark-up can ask for, once: the font system's caches
        // fill here rather than in the middle of an input.
        QFont police(QStringLiteral("DejaVu Sans"));
        police.setPixelSize(13);
        RoutinesGeneralesQt::DonneTexteAvecFormat(
            UniChaine(u"<i>a</i><b>b</b><s>c</s><em>d</em><m>e</m><sub>f</sub><sup>g</sup><pn>h</pn>"), police);
        return a;
    }();
    (void)application;
}

template <typename Chaine>
typename InterpreteurChaineSemantiqueT<Chaine>::TableBalises TableAnalyse()
{
    using I = InterpreteurChaineSemantiqueT<Chaine>;
    typename I::TableBalises t;
    t[UniChaine(u"changement")] =
        I::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<span class=\"changement\">"), Chaine(u"</span>"));
    t[UniChaine(u"etiquetteSecondaire")] =
        I::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<span class=\"etiquetteSecondaire\">"), Chaine(u"</span>"));
    t[UniChaine(u"rectif")] = I::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<span class=\"marque\">"), Chaine(u"</span>"));
    t[UniChaine(u"br/")] = I::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<br>"), Chaine());
    t[UniChaine(u"b")] = I::CreeFonctionSupprimerBalises();
    return t;
}

// A widget's own rules, as a menu of homographs carries them: a whole-text rule
// (under the empty name), a pair rule and a single-tag rule.
TableReglesBalises ReglesWidget()
{
    TableReglesBalises t;
    t[UniChaine()] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u"<span>"),
                                                                                       UniChaine(u"</span>"));
    t[UniChaine(u"m")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
        UniChaine(u"<span style=\"color:#187ebc\">"), UniChaine(u"</span>"));
    t[UniChaine(u"sep/")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(u" · "),
                                                                                          UniChaine());
    return t;
}

std::string Graine(std::u16string_view variables, std::u16string_view texte)
{
    return fuzz::OctetsUtf16(variables) + '\x01' + fuzz::OctetsUtf16(texte);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        Graine(u"a\t@couleurTexteDeBase\nb\trgba( 1 , 2 , 3 , 4 )\nsoi\t@soi",
               u"QLabel { color: @couleurTexteLien; border: 1px solid @couleurBordure; } @a:hover @soi; @b"),
        Graine(u"x\t@y\ny\t@x;@x;", u"@x @y @ @; @inconnue x@"),
        Graine(u"", u"a <b>gras</b> <i>x<b>y</b>z</i> <s>abc</s> 1.<pn>a<em>b</em></pn> <br/> "
                    u"<font color =\"#ff0000\">rouge</font> <span class=\"surlignement\">s</span> < >"),
        Graine(u"", u"<etiquetteSecondaire>a <changement>b</changement> c</etiquetteSecondaire> &lt; <> <rectif>r</rectif>"),
        Graine(u"", u"<changement>b</etiquetteSecondaire> <a <b>c</b> <x"),
        Graine(u"", u"<m>mot</m><sep/>&lt;img src=x&gt; <b>a<br/>b</b><sup>2</sup> <i>ouvert"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    Application();
    auto const [variables, texte16] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    std::u16string const v = fuzz::Utf16(variables);
    std::u16string const t = fuzz::Utf16(texte16);
    QString const texte = QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));

    ThemesQt themes;
    QStringList noms;
    for (QString const &ligne : QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size())).split(u'\n')) {
        qsizetype const tab = ligne.indexOf(u'\t');
        if (tab < 0 || noms.size() >= 64)
            continue;
        noms << ligne.left(tab);
        themes.AjouterVariable(ligne.left(tab), ligne.mid(tab + 1));
    }
    QString const sortie = themes.AppliquerVariable(texte);
    qsizetype const borne = texte.size() * (ThemesQt::kTailleSortieFacteur + 1) + ThemesQt::kTailleSortieSupplement +
                            (ThemesQt::kProfondeurMax + 1) * (static_cast<qsizetype>(v.size()) + 1);
    if (sortie.size() > borne)
        std::abort();
    for (QString const &nom : noms)
        themes.DonneCouleur(nom);
    for (QString const &mot : texte.split(u'@'))
        themes.DonneCouleur(mot.left(64));

    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    UniChaine const source(t);
    auto const format = RoutinesGeneralesQt::DonneTexteAvecFormat(source, police);
    for (auto const &f : format.formats)
        if (f.start < 0 || f.length < 0 || f.start + f.length > format.texte.Longueur())
            std::abort();

    bool echec = false;
    InterpreteurChaineSemantique::DonneChaineFormateeAssert(source, TableAnalyse<UniChaine>(), &echec);
    InterpreteurChaineSemantiqueN::DonneChaineFormateeAssert(source, TableAnalyse<nbk::ChaineN>(), &echec);
    static TableReglesBalises const base = DStyleProxy::DonneReglesDeBase();
    static TableReglesBalises const widget = ReglesWidget();
    for (TableReglesBalises const *regles : {&base, &widget}) {
        bool refuse = false;
        QString const riche = texte_riche_style::InterpretePourAffichage(source, *regles, &refuse);
        (void)texte_riche_style::ContientBaliseConnue(source, *regles);
        // Refused markup comes back escaped whole: no tag can remain.
        if (refuse && riche.contains(u'<'))
            std::abort();
    }
    InterpreteurChaineSemantique::ListeBalises const balises = InterpreteurChaineSemantique::TrouveBalises(source);
    for (auto const &[debut, longueur] : balises)
        if (debut < 0 || longueur < 2 || debut + longueur > source.Longueur())
            std::abort();
    return 0;
}
