<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the definitions article and its bubbles.

  The page, its header, marks, highlights, links and note zone are those of
  dicos_quorvel_commun.xsl; the etymology body that the article embeds is
  written by dicos_quorvel_etymologie.xsl. Any other element of the article is
  written by the shared catch-all (a span of its name with its content), until
  the article has templates of its own.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:include href="dicos_quorvel_etymologie.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos definitions'"/>
    </xsl:call-template>
  </xsl:template>
</xsl:stylesheet>
