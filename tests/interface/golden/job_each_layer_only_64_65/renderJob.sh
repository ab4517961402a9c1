#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering renderJob0layer0.png (/maps/slice64.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Slices' 'isometric' 'east' 'onlylayers' '1' '64' 'checkeachlayer' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Post Processing /maps/slice64.png ' >> renderJob0.log
./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' '/maps/slice64.png'

printf '%s\n' 'Rendering renderJob0layer0.png (/maps/slice65.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Slices' 'isometric' 'east' 'onlylayers' '1' '65' 'checkeachlayer' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Post Processing /maps/slice65.png ' >> renderJob0.log
./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' '/maps/slice65.png'

rm -f renderJob0.log
rm -f renderJob0progress.log
