// The fixed identifiers of the window's controls and of its resources, so
// that tests and accessibility tools find the controls from outside
// (GetDlgItem on the window, TB_COMMANDTOINDEX on the toolbar). Plain
// macros: the resource compiler reads this file too.
#pragma once

// The window, "TForm1", and its children.
#define IDC_TOOLBAR1 100
#define IDC_TOOLBUTTON6 106 /* separator, 8 pixels, before Open */
#define IDC_TOOLBUTTON1 101 /* Open, picture 2 */
#define IDC_TOOLBUTTON2 102 /* separator, 34 pixels */
#define IDC_TOOLBUTTON3 103 /* Save, picture 0 */
#define IDC_TOOLBUTTON4 104 /* separator, 8 pixels */
#define IDC_TOOLBUTTON5 105 /* Save As, picture 4 */
#define IDC_LABEL1 110
#define IDC_EDIT1 111
#define IDC_BUTTON1 112
#define IDC_STATUSBAR1 120

// The "Confirm" box asked on closing with unsaved changes; its buttons are
// IDYES, IDNO and IDCANCEL.
#define IDD_CONFIRM 200
#define IDC_CONFIRM_ICON 201
#define IDC_CONFIRM_TEXT 202
