#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob0.log
printf '%s\n' 'Rendering renderJob0layer0.png (Overworld_normal_north.png) ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob0progress.log' 'outfile' 'renderJob0layer0.png'
printf '%s\n' 'Rendering "Located_normal_north_offset-canvas.png" ' >> renderJob0.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Located' 'normal' 'north' 'automirror' 'makeoffsetfile' 'progress' 'renderJob0progress.log' 'outfile' 'Located_normal_north_offset-canvas.png'
printf '%s\n' 'Post Processing Overworld_normal_north.png ' >> renderJob0.log
./ravelin_g_post_processor 'input' 'renderJob0layer0.png' 'delete' 'output' 'Overworld_normal_north.png'

rm -f renderJob0.log
rm -f renderJob0progress.log
