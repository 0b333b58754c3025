// The plan editor dialog's template and controls, named alike in its
// resource script, its code and its tests.
#pragma once

#define IDD_PLAN_EDITOR 200

// The flash file and the plan's buttons.
#define IDC_FLASH_PATH 201
#define IDC_PICK 202
#define IDC_NEW_PLAN 203
#define IDC_EDIT_PLAN 204
#define IDC_WRITE_PLAN 205
#define IDC_EXPORT 206

// Where and when.
#define IDC_SETTINGS 210
#define IDC_PLACE 211
#define IDC_LATITUDE 212
#define IDC_LONGITUDE 213
#define IDC_ZONE 214
#define IDC_UTC_OFFSET 215
#define IDC_YEAR 216
#define IDC_YEAR_SPIN 217
#define IDC_RULE 218
#define IDC_YEAR_NOTE 219

// A channel: the tabs show one channel's controls at a time.
#define IDC_CHANNEL_TABS 230
#define IDC_MODE 231
#define IDC_DUSK 232
#define IDC_ON_OFFSET 233
#define IDC_OFF_OFFSET 234
#define IDC_DEPRESSION 235
#define IDC_DEPRESSION_VALUE 236
#define IDC_FIXED 237
#define IDC_FIXED_ON 238
#define IDC_FIXED_OFF 239
#define IDC_CUT_OFF 240
#define IDC_CUT_OFF_FROM 241
#define IDC_CUT_OFF_TO 242
#define IDC_EXCEPTIONS_LABEL 243
#define IDC_EXCEPTIONS 244
#define IDC_ADD_EXCEPTION 245
#define IDC_REMOVE_EXCEPTION 246
#define IDC_EXCEPTION_FROM 247
#define IDC_EXCEPTION_TO 248
#define IDC_EXCEPTION_ON 249

// The nights of a channel's cut-off and the days it works: a check for
// each weekday, Monday first, and the holidays among its days.
#define IDC_CUT_OFF_NIGHT_1 300
#define IDC_CUT_OFF_NIGHT_2 301
#define IDC_CUT_OFF_NIGHT_3 302
#define IDC_CUT_OFF_NIGHT_4 303
#define IDC_CUT_OFF_NIGHT_5 304
#define IDC_CUT_OFF_NIGHT_6 305
#define IDC_CUT_OFF_NIGHT_7 306
#define IDC_WORK_DAY_1 310
#define IDC_WORK_DAY_2 311
#define IDC_WORK_DAY_3 312
#define IDC_WORK_DAY_4 313
#define IDC_WORK_DAY_5 314
#define IDC_WORK_DAY_6 315
#define IDC_WORK_DAY_7 316
#define IDC_WORKS_ON_HOLIDAYS 317

// The plan's holidays.
#define IDC_HOLIDAYS_GROUP 320
#define IDC_RUSSIAN_HOLIDAYS 321
#define IDC_HOLIDAYS 322
#define IDC_HOLIDAY_DATE 323
#define IDC_ADD_HOLIDAY 324
#define IDC_REMOVE_HOLIDAY 325
#define IDC_HOLIDAY_HINT 326

// The year: its picture or its table of days.
#define IDC_VIEW_TABS 260
#define IDC_PICTURE 261
#define IDC_DAYS 262
#define IDC_DAY_NOTE 263
#define IDC_CLOCK_CHANGES 264
#define IDC_STATUS 265

// The Export button's menu.
#define IDM_EXPORT_CSV 280
#define IDM_EXPORT_PNG 281
#define IDM_PRINT 282
#define IDR_EXPORT_MENU 290
