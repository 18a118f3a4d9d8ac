<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ColourScale</name>
    <message>
        <source>Шкала разности: от −%1 (синий) через 0 (белый) до +%1 (красный)</source>
        <translation>Difference scale: from −%1 (blue) through 0 (white) to +%1 (red)</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>Лаборатория реконструкции</source>
        <translation>Reconstruction Lab</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>&amp;Картинки</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>&amp;Сравнение</source>
        <translation>&amp;Comparison</translation>
    </message>
    <message>
        <source>По &amp;шагам</source>
        <translation>&amp;Step by step</translation>
    </message>
    <message>
        <source>Ход вычисления</source>
        <translation>Computation progress</translation>
    </message>
    <message>
        <source>Вычисление прервано</source>
        <translation>Computation cancelled</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Три холма</source>
        <translation>Three bumps</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Однородный диск</source>
        <translation>Uniform disc</translation>
    </message>
    <message>
        <source>Голова Шеппа–Логана</source>
        <translation>Shepp–Logan head</translation>
    </message>
    <message>
        <source>Картинка PNG…</source>
        <translation>PNG picture…</translation>
    </message>
    <message>
        <source>Размер сетки N</source>
        <translation>Grid size N</translation>
    </message>
    <message>
        <source>&amp;Объект:</source>
        <translation>&amp;Object:</translation>
    </message>
    <message>
        <source>&amp;Сетка N:</source>
        <translation>&amp;Grid N:</translation>
    </message>
    <message>
        <source>Реконструкция %1</source>
        <translation>Reconstruction %1</translation>
    </message>
    <message>
        <source>Синограмма A</source>
        <translation>Sinogram A</translation>
    </message>
    <message>
        <source>отсчёт</source>
        <translation>bin</translation>
    </message>
    <message>
        <source>проекция</source>
        <translation>view</translation>
    </message>
    <message>
        <source>Реконструкция A</source>
        <translation>Reconstruction A</translation>
    </message>
    <message>
        <source>Разность A − объект</source>
        <translation>Difference A − object</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Пока&amp;заны проекции:</source>
        <translation>Vie&amp;ws shown:</translation>
    </message>
    <message>
        <source>Число показанных проекций</source>
        <translation>Number of views shown</translation>
    </message>
    <message>
        <source>Сумма показанных проекций</source>
        <translation>Sum of the views shown</translation>
    </message>
    <message>
        <source>Последняя проекция, размазанная по сетке</source>
        <translation>Last view, smeared across the grid</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть картинку PNG…</source>
        <translation>&amp;Open PNG picture…</translation>
    </message>
    <message>
        <source>&amp;Экспорт…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Копировать картинку</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>В&amp;ид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Вычисление</source>
        <translation>C&amp;omputation</translation>
    </message>
    <message>
        <source>&amp;Прервать</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Действия</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>картинка %1</source>
        <translation>picture %1</translation>
    </message>
    <message>
        <source>%1, N = %2</source>
        <translation>%1, N = %2</translation>
    </message>
    <message>
        <source>RMSE %1</source>
        <translation>RMSE %1</translation>
    </message>
    <message>
        <source>PSNR %1 дБ</source>
        <translation>PSNR %1 dB</translation>
    </message>
    <message>
        <source>SSIM %1</source>
        <translation>SSIM %1</translation>
    </message>
    <message>
        <source>Объект: %1</source>
        <translation>Object: %1</translation>
    </message>
    <message>
        <source>Реконструкция %1: %2; %3; %4</source>
        <translation>Reconstruction %1: %2; %3; %4</translation>
    </message>
    <message>
        <source>Реконструкция %1: %2</source>
        <translation>Reconstruction %1: %2</translation>
    </message>
    <message>
        <source>Разность реконструкции A и объекта: %1; %2</source>
        <translation>Difference of reconstruction A and the object: %1; %2</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Сумма первых %1 проекций из %2; %3</source>
        <translation>Sum of the first %1 views of %2; %3</translation>
    </message>
    <message>
        <source>Проекция %1, размазанная по сетке</source>
        <translation>View %1, smeared across the grid</translation>
    </message>
    <message>
        <source>объект</source>
        <translation>object</translation>
    </message>
    <message>
        <source>реконструкция A</source>
        <translation>reconstruction A</translation>
    </message>
    <message>
        <source>реконструкция B</source>
        <translation>reconstruction B</translation>
    </message>
    <message>
        <source>Картинка %1 не открыта: %2</source>
        <translation>Picture %1 not opened: %2</translation>
    </message>
    <message>
        <source>Картинка %1</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>Открыть картинку</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Картинки PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Записано: %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <source>Массив: NumPy .npy, CSV .csv или серая PNG (*.npy *.csv *.png)</source>
        <translation>Array: NumPy .npy, CSV .csv or grey PNG (*.npy *.csv *.png)</translation>
    </message>
    <message>
        <source>Картинка как на экране, клетка на пиксель (*.png)</source>
        <translation>Picture as shown, one pixel a cell (*.png)</translation>
    </message>
    <message>
        <source>Картинка, увеличенная, со шкалой (*.png)</source>
        <translation>Picture, enlarged, with a scale bar (*.png)</translation>
    </message>
    <message>
        <source>Экспорт: %1</source>
        <translation>Export: %1</translation>
    </message>
    <message>
        <source>Скопировано: %1</source>
        <translation>Copied: %1</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Лаборатория реконструкции&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Объект, его синограмма и реконструкция обратным проецированием, свёрткой с обратным проецированием или SART; две реконструкции рядом, профиль, сложение проекций по шагам, ошибки RMSE, PSNR и SSIM.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Reconstruction Lab&lt;/b&gt;&lt;/p&gt;&lt;p&gt;An object, its sinogram and its reconstruction by back-projection, filtered back-projection or SART; two reconstructions side by side, a profile, the views added step by step, the errors RMSE, PSNR and SSIM.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Синограмма: %1; проекций: %2</source>
        <translation>Sinogram: %1; views: %2</translation>
    </message>
    <message>
        <source>Вычисление закончено</source>
        <translation>Computation finished</translation>
    </message>
    <message>
        <source>Вычисление закончено. %1</source>
        <translation>Computation finished. %1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>%1 клетка</source>
        <translation>%1 cell</translation>
    </message>
    <message>
        <source>%1 клетки</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>%1 клеток</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
</context>
<context>
    <name>PicturePanel</name>
    <message>
        <source>строка</source>
        <translation>row</translation>
    </message>
    <message>
        <source>столбец</source>
        <translation>column</translation>
    </message>
    <message>
        <source>%1 %2, %3 %4: %5</source>
        <translation>%1 %2, %3 %4: %5</translation>
    </message>
</context>
<context>
    <name>ProfileChart</name>
    <message>
        <source>Профиль по строке %1</source>
        <translation>Profile along row %1</translation>
    </message>
    <message>
        <source>Профиль по столбцу %1</source>
        <translation>Profile along column %1</translation>
    </message>
</context>
<context>
    <name>ReconstructionSettingsBox</name>
    <message>
        <source>Реконструкция</source>
        <translation>Reconstruction</translation>
    </message>
    <message>
        <source>&amp;Проекций M:</source>
        <translation>&amp;Views M:</translation>
    </message>
    <message>
        <source>Ползунок числа проекций</source>
        <translation>Slider of the number of views</translation>
    </message>
    <message>
        <source>Число проекций</source>
        <translation>Number of views</translation>
    </message>
    <message>
        <source>&amp;Метод:</source>
        <translation>&amp;Method:</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Обратное проецирование</source>
        <translation>Back-projection</translation>
    </message>
    <message>
        <source>Свёртка и обратное проецирование</source>
        <translation>Filtered back-projection</translation>
    </message>
    <message>
        <source>SART</source>
        <translation>SART</translation>
    </message>
    <message>
        <source>&amp;Фильтр:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Рамп (Ram-Lak)</source>
        <translation>Ramp (Ram-Lak)</translation>
    </message>
    <message>
        <source>Шепп–Логан</source>
        <translation>Shepp–Logan</translation>
    </message>
    <message>
        <source>Косинус</source>
        <translation>Cosine</translation>
    </message>
    <message>
        <source>Хэмминг</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Ханн</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>&amp;Итераций SART:</source>
        <translation>SART &amp;iterations:</translation>
    </message>
    <message>
        <source>Число итераций SART</source>
        <translation>Number of SART iterations</translation>
    </message>
    <message>
        <source>обратное проецирование</source>
        <translation>back-projection</translation>
    </message>
    <message>
        <source>свёртка и обратное проецирование</source>
        <translation>filtered back-projection</translation>
    </message>
    <message>
        <source>рамп</source>
        <translation>ramp</translation>
    </message>
    <message>
        <source>косинус</source>
        <translation>cosine</translation>
    </message>
    <message>
        <source>M = %1, %2</source>
        <translation>M = %1, %2</translation>
    </message>
    <message>
        <source>, фильтр %1</source>
        <translation>, filter %1</translation>
    </message>
    <message>
        <source>, итераций: %1</source>
        <translation>, iterations: %1</translation>
    </message>
</context>
</TS>
