#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob2.log
printf '%s\n' 'Rendering renderJob2layer0.png (Overworld_normal_north.png) ' >> renderJob2.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Overworld' 'normal' 'north' 'automirror' 'progress' 'renderJob2progress.log' 'outfile' 'renderJob2layer0.png'
printf '%s\n' 'Post Processing Overworld_normal_north.png ' >> renderJob2.log
./ravelin_g_post_processor 'input' 'renderJob2layer0.png' 'delete' 'output' 'Overworld_normal_north.png'

printf '%s\n' 'Rendering renderJob2layer0.png (Cut_normal_north_only-layer-5.png) ' >> renderJob2.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'Cut' 'normal' 'north' 'onlylayers' '1' '5' 'checkeachlayer' 'automirror' 'progress' 'renderJob2progress.log' 'outfile' 'renderJob2layer0.png'
printf '%s\n' 'Post Processing Cut_normal_north_only-layer-5.png ' >> renderJob2.log
./ravelin_g_post_processor 'input' 'renderJob2layer0.png' 'delete' 'output' 'Cut_normal_north_only-layer-5.png'

rm -f renderJob2.log
rm -f renderJob2progress.log
