/*
 * Holds the title and text of each help box as compile-time pairs of byte strings. The two helpers
 * turn either half into a QString. The texts contain accented Portuguese letters, so they are read
 * as UTF-8.
 */
#pragma once
// The help boxes: title and text of each.
#include <QString>

namespace tavrels::gui::help {

// Raw pointers to string literals let each box be a constexpr constant, with no QString built
// until one is shown.
struct Help {
    const char* title;
    const char* text;
};

// Adjacent literals are joined by the compiler into one string. The space that ends each piece
// keeps the words apart, so a piece that loses it runs two words together.
inline constexpr Help kLoad{
    "Carregando o Arquivo .txt",
    "Selecione o arquivo .txt. Ele deve conter em cada linha as coordenadas X, Y e Z de um ponto, separadas por "
    "vírgula (,) ou ponto e vírgula (;) ou espaço ( ). Para separar as casas decimais utilize ponto (.). Importe "
    "apenas UM BORDO!"};
inline constexpr Help kResults{
    "Manuseando o Plote de Gráficos",
    "Com a caixa de seleção [Gráficos] marcada, pode-se clicar no titulo de qualquer coluna dos resultados para "
    "visualizar seu respectivo gráfico. Pode-se então, no plote, selecionar qualquer ponto para visualizar suas "
    "coordenadas em um painel móvel."};
inline constexpr Help kResults2{
    "LCBs nos Resultados",
    "LCB a.p.E.P. = LCB a partir do Espelho de Popa (é medida perpendicularmente ao E.P., ou seja, ao longo do eixo "
    "longitudinal da embarcação). LCB a.p.O. = LCB a partir da Origem (posição X do cent. de flut. no sist. de "
    "coordenadas do visualizador)."};
inline constexpr Help kArfagem{
    "Dados de Entrada - Imersão",
    "Na opção [Calado Sem Trim], o valor fornecido será utilizado com trim NULO apenas para obter e fixar um "
    "deslocamento de projeto. Sob qualquer variação de trim, o calado poderá sofrer variações."};
inline constexpr Help kImo{
    "Unidade nos Critérios Originais",
    "Os Critérios Originais da IMO estão em [metros]. Exemplo: Crit. 1 (Área de 0º a 30º > 0,055 [m.rad]). Se o "
    "navio estiver em outra unidade de medida, deve-se corrigir os critérios. Atente-se ao uso em [graus] e em "
    "[rad], conforme indicado."};
// Two spaces after "banda/trim," as the program has always shown it.
inline constexpr Help kCG{
    "Dados de Entrada - Centro de Gravidade",
    "Insira a posição do CG [X,Y,Z] com o navio como está agora (antes de aplicar os dados de entrada). "
    "Posteriormente, se a embarcação ganhar banda/trim,  o CG, evidentemente, rotacionará modificando suas "
    "coordenadas iniciais [X,Y,Z]."};
// Four lines separated by a carriage return.
inline constexpr Help kViewport{
    "Manuseando o Visualizador",
    "Utilize LeftClickBt no Mouse para mover.\rUtilize RightClickBt no Mouse para rotacionar.\rUtilize o Scroller "
    "no Mouse para Zoom.\rPara Zoom mais rápido, segure Ctrl."};

// fromUtf8 decodes the accented letters correctly only when the literals are stored as UTF-8
// bytes.
inline QString title(const Help& h) { return QString::fromUtf8(h.title); }
// The carriage returns in kViewport pass through unchanged and split its text into lines.
inline QString text(const Help& h) { return QString::fromUtf8(h.text); }

}  // namespace tavrels::gui::help
